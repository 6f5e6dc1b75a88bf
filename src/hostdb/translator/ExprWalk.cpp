/*
 * Right operands are collected on the way down the left spine and added in reverse: a AND b AND c
 * gathers c, then b, and comes out as a, b, c.
 */
#include "hostdb/translator/ExprWalk.h"

namespace hostdb::oracle {

void flattenChain(const Expr& expr, BinaryOperator op, std::vector<const Expr*>& operands)
{
    std::vector<const Expr*> rights;
    const Expr* node = &expr;
    for (const BinaryOp* binary = std::get_if<BinaryOp>(&node->node); binary && binary->op == op;
         binary = std::get_if<BinaryOp>(&node->node)) {
        rights.push_back(binary->right.get());
        node = binary->left.get();
    }
    operands.push_back(node);
    for (auto right = rights.rbegin(); right != rights.rend(); ++right)
        flattenChain(**right, op, operands);
}

} // namespace hostdb::oracle
