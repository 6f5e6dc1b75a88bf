/*
 * Turns the (+) marks of one query block into a join plan. WHERE is cut into its AND conjuncts;
 * those without marks stay, and each marked one is filed under the one source its marks name. A
 * source with filed conjuncts is LEFT JOINed, the others are comma-joined. Conjuncts must be
 * assigned before the sources are ordered, because the ordering reads plan.on to tell the two
 * kinds apart. The plan holds pointers into the block's expression tree and indexes into
 * scope.sources, so neither may change while the plan is in use.
 */
#include "hostdb/translator/OuterJoinPlanner.h"

#include "hostdb/translator/ExprWalk.h"
#include "hostdb/translator/TranslateFailure.h"

#include <algorithm>
#include <optional>
#include <set>

namespace hostdb::oracle {

namespace {

// Points into the tree being planned and owns nothing; the position is kept so that an error can
// name the exact column.
struct MarkedColumn {
    const NameRef* ref;
    SourcePosition where;
};

// Oracle forbids (+) in an operand of OR or IN (ORA-01719).
void collectMarks(const Expr& condition, std::vector<MarkedColumn>& marks)
{
    // The value returned for a node is the flag its operands see, so everything below an OR or an
    // IN list is flagged, however deep, while other nodes hand the flag on unchanged.
    walk(condition, false, [&](const Expr& expr, bool underOrOrIn) {
        if (const auto* ref = std::get_if<NameRef>(&expr.node)) {
            if (ref->outerJoinMark) {
                if (underOrOrIn)
                    throw TranslateFailure(QStringLiteral("(+) in an operand of OR or IN"), expr.where);
                marks.push_back({ref, expr.where});
            }
        }
        const auto* binary = std::get_if<BinaryOp>(&expr.node);
        return underOrOrIn || (binary && binary->op == BinaryOperator::Or) || std::holds_alternative<InList>(expr.node);
    });
}

void collectNameRefs(const Expr& condition, std::vector<std::pair<const NameRef*, SourcePosition>>& refs)
{
    // This walk has no state to hand down, so a constant 0 fills the place.
    walk(condition, 0, [&](const Expr& expr, int) {
        if (const auto* ref = std::get_if<NameRef>(&expr.node))
            refs.emplace_back(ref, expr.where);
        return 0;
    });
}

// The source of this block that qualifies a column, or none when the column is unqualified or
// belongs to an enclosing block.
std::optional<std::size_t> sourceOfBlock(const NameRef& ref, const Scope& scope, SourcePosition where)
{
    // Everything but the last part: HR.EMP.DEPTNO gives HR.EMP. Both callers deal with one-part
    // names first, so the qualifier is not empty here.
    const DottedName qualifier(ref.name.begin(), ref.name.end() - 1);
    const SourceMatch match = NameResolver(scope).findSource(qualifier, where);
    // A match owned by an enclosing block has no position in this scope's sources. The test also
    // keeps the pointer subtraction below within one array.
    if (!match.source || match.owner != &scope)
        return std::nullopt;
    return static_cast<std::size_t>(match.source - scope.sources.data());
}

// Sorts the conjuncts of WHERE into those that stay and the ON conditions of each source.
void assignConditions(const QueryBlock& block, const Scope& scope, JoinPlan& plan)
{
    // Without a WHERE the list stays empty, and every source ends up comma-joined.
    std::vector<const Expr*> conjuncts;
    if (block.where)
        flattenChain(*block.where, BinaryOperator::And, conjuncts);
    // With sources a (0) and b (1), a.id = b.id(+) AND b.kind(+) = 1 AND a.x = 2 puts the first
    // two conjuncts in on[1] and the third in where.
    for (const Expr* conjunct : conjuncts) {
        std::vector<MarkedColumn> marks;
        collectMarks(*conjunct, marks);
        if (marks.empty()) {
            plan.where.push_back(conjunct);
            continue;
        }
        std::optional<std::size_t> target;
        for (const MarkedColumn& mark : marks) {
            if (mark.ref->name.size() < 2) {
                throw TranslateFailure(QStringLiteral("(+) on a column written without its table or alias"),
                                       mark.where);
            }
            const std::optional<std::size_t> index = sourceOfBlock(*mark.ref, scope, mark.where);
            if (!index) {
                const DottedName qualifier(mark.ref->name.begin(), mark.ref->name.end() - 1);
                throw TranslateFailure(
                    QStringLiteral("(+) on %1, which is no table of this FROM clause").arg(dottedText(qualifier)),
                    mark.where);
            }
            // Several marks in one conjunct are fine as long as they agree on the source; a.id(+)
            // = b.id(+) is refused.
            if (target && *target != *index) {
                throw TranslateFailure(QStringLiteral("(+) on two different tables in one condition"), mark.where);
            }
            target = index;
        }
        // The target is set by now: there was at least one mark, and each mark either set it or
        // threw.
        plan.on[*target].push_back(conjunct);
    }
}

// A LEFT JOINed source depends on the other LEFT JOINed sources its ON conditions name.
std::vector<std::set<std::size_t>> joinDependencies(const Scope& scope, const JoinPlan& plan)
{
    std::vector<std::set<std::size_t>> dependsOn(scope.sources.size());
    for (std::size_t index = 0; index < scope.sources.size(); ++index) {
        for (const Expr* condition : plan.on[index]) {
            std::vector<std::pair<const NameRef*, SourcePosition>> refs;
            collectNameRefs(*condition, refs);
            for (const auto& [ref, where] : refs) {
                if (ref->name.size() < 2)
                    continue;
                const std::optional<std::size_t> other = sourceOfBlock(*ref, scope, where);
                // Comma-joined sources are written before every LEFT JOIN and a source's own
                // columns are at hand in its ON, so neither counts. For a.id = b.id(+) AND b.k =
                // c.k(+), c depends on b and b on nothing.
                if (other && *other != index && !plan.on[*other].empty())
                    dependsOn[index].insert(*other);
            }
        }
    }
    return dependsOn;
}

// Comma-joined sources keep the FROM order; each LEFT JOIN comes after those it depends on.
void orderSources(const Scope& scope, JoinPlan& plan)
{
    const std::vector<std::set<std::size_t>> dependsOn = joinDependencies(scope, plan);
    std::vector<std::size_t> pending;
    for (std::size_t index = 0; index < scope.sources.size(); ++index) {
        if (scope.sources[index].dual)
            continue;
        if (plan.on[index].empty())
            plan.inner.push_back(index);
        else
            pending.push_back(index);
    }
    std::set<std::size_t> placed;
    // Each round starts again at the front and takes the first source that is ready, which keeps
    // the FROM order where dependencies allow. If 1 depends on 2, the pending 1, 2 are placed as
    // 2, 1.
    while (!pending.empty()) {
        auto ready = pending.begin();
        while (ready != pending.end()) {
            bool dependenciesPlaced = true;
            for (std::size_t dependency : dependsOn[*ready])
                dependenciesPlaced = dependenciesPlaced && placed.count(dependency) > 0;
            if (dependenciesPlaced)
                break;
            ++ready;
        }
        // No pending source can be placed any more, and without the throw the loop would not end.
        if (ready == pending.end()) {
            throw TranslateFailure(QStringLiteral("(+) conditions that join tables to each other in a circle"),
                                   scope.sources[pending.front()].where);
        }
        placed.insert(*ready);
        plan.outer.push_back(*ready);
        // Erasing invalidates the iterator, so this comes after the last use of it.
        pending.erase(ready);
    }
    // A LEFT JOIN needs a table on its left to start from.
    if (plan.inner.empty() && !plan.outer.empty()) {
        throw TranslateFailure(QStringLiteral("(+) on every table of the FROM clause"),
                               scope.sources[plan.outer.front()].where);
    }
}

} // namespace

JoinPlan planOuterJoins(const QueryBlock& block, const Scope& scope)
{
    JoinPlan plan;
    // One entry per source, also for those that get no condition: an empty entry is what marks a
    // source as comma-joined.
    plan.on.resize(scope.sources.size());
    assignConditions(block, scope, plan);
    orderSources(scope, plan);

    std::vector<std::size_t> order = plan.inner;
    order.insert(order.end(), plan.outer.begin(), plan.outer.end());
    // Indexes are FROM positions, so any descent means a source moved. FROM b, a with the marks on
    // b gives inner 1 and outer 0, the order 1, 0, and reordered is true.
    plan.reordered = !std::is_sorted(order.begin(), order.end());
    return plan;
}

} // namespace hostdb::oracle
