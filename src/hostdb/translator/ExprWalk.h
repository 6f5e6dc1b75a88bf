#pragma once

#include "hostdb/translator/SqlTree.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

// Walks over expression trees that never cost a stack frame per operator: operator chains of
// thousands of terms are one long left spine, followed in loops.
namespace hostdb::oracle {

// Calls `visit` on each direct child expression of `expr`, in written order. Subqueries are not
// entered: they are expressions of their own query blocks.
template <typename Visit>
void forEachChild(const Expr& expr, Visit&& visit)
{
    std::visit(
        [&](const auto& node) {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, FunctionCall>) {
                for (const ExprPtr& arg : node.args)
                    visit(*arg);
                if (node.over) {
                    for (const ExprPtr& part : node.over->partitionBy)
                        visit(*part);
                    for (const OrderItem& item : node.over->orderBy)
                        visit(*item.expr);
                }
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                visit(*node.operand);
            } else if constexpr (std::is_same_v<T, BinaryOp>) {
                visit(*node.left);
                visit(*node.right);
            } else if constexpr (std::is_same_v<T, CaseExpr>) {
                if (node.subject)
                    visit(*node.subject);
                for (const CaseWhen& when : node.whens) {
                    visit(*when.when);
                    visit(*when.then);
                }
                if (node.otherwise)
                    visit(*node.otherwise);
            } else if constexpr (std::is_same_v<T, InList>) {
                visit(*node.subject);
                for (const ExprPtr& item : node.items)
                    visit(*item);
            } else if constexpr (std::is_same_v<T, InSubquery>) {
                visit(*node.subject);
            } else if constexpr (std::is_same_v<T, Between>) {
                visit(*node.subject);
                visit(*node.low);
                visit(*node.high);
            } else if constexpr (std::is_same_v<T, Like>) {
                visit(*node.subject);
                visit(*node.pattern);
                if (node.escape)
                    visit(*node.escape);
            } else if constexpr (std::is_same_v<T, IsNull>) {
                visit(*node.subject);
            }
        },
        expr.node);
}

// Visits `root` and everything under it in written order with a stack of its own.
// `visit(expr, state)` returns the state the node's children are visited with.
template <typename State, typename Visit>
void walk(const Expr& root, State rootState, Visit&& visit)
{
    std::vector<std::pair<const Expr*, State>> pending{{&root, rootState}};
    while (!pending.empty()) {
        const auto [expr, state] = pending.back();
        pending.pop_back();
        const State childState = visit(*expr, state);
        const std::size_t firstChild = pending.size();
        forEachChild(*expr, [&](const Expr& child) { pending.emplace_back(&child, childState); });
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
}

// The operands of a chain of one operator, in written order (a AND b AND c gives a, b, c). A
// right operand is a chain of its own only when it was written in parentheses, which the
// parser's nesting limit bounds.
void flattenChain(const Expr& expr, BinaryOperator op, std::vector<const Expr*>& operands);

} // namespace hostdb::oracle
