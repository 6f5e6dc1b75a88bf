#include "hostdb/translator/SqlTree.h"

namespace hostdb::oracle {

bool Expr::isCondition() const
{
    if (const auto* unary = std::get_if<UnaryOp>(&node))
        return unary->op == UnaryOperator::Not;
    if (const auto* binary = std::get_if<BinaryOp>(&node)) {
        switch (binary->op) {
        case BinaryOperator::Add:
        case BinaryOperator::Subtract:
        case BinaryOperator::Multiply:
        case BinaryOperator::Divide:
        case BinaryOperator::Concat:
            return false;
        default:
            return true;
        }
    }
    return std::holds_alternative<InList>(node) || std::holds_alternative<InSubquery>(node)
           || std::holds_alternative<Between>(node) || std::holds_alternative<Like>(node)
           || std::holds_alternative<IsNull>(node) || std::holds_alternative<Exists>(node);
}

} // namespace hostdb::oracle
