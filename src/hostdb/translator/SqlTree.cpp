/*
 * Holds the tree functions that need the complete node types: joining a dotted name, taking an
 * expression apart and telling conditions from values.
 */
#include "hostdb/translator/SqlTree.h"

namespace hostdb::oracle {

namespace {

// Moves the operands out of an operator node and leaves null pointers behind, so destroying that
// node no longer recurses into them. Other node kinds are left as they are.
void detachOperands(Expr& expr, std::vector<ExprPtr>& detached)
{
    const auto keep = [&](ExprPtr& operand) {
        if (operand)
            detached.push_back(std::move(operand));
    };
    if (auto* binary = std::get_if<BinaryOp>(&expr.node)) {
        keep(binary->left);
        keep(binary->right);
    } else if (auto* unary = std::get_if<UnaryOp>(&expr.node)) {
        keep(unary->operand);
    }
}

} // namespace

QString dottedText(const DottedName& name)
{
    QStringList parts;
    for (const NamePart& part : name)
        parts << part.text;
    return parts.join(u'.');
}

// A popped node loses its operands to the list before it is destroyed, so its own destructor finds
// nothing left to detach. For 1+1+1 the list never holds more than two nodes.
Expr::~Expr()
{
    std::vector<ExprPtr> detached;
    detachOperands(*this, detached);
    while (!detached.empty()) {
        ExprPtr next = std::move(detached.back());
        detached.pop_back();
        detachOperands(*next, detached);
    }
}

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
