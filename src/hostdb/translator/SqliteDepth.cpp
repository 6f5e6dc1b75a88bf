/*
 * Folds the parts of an SQL text into running maxima of stack use and tree height, keeping the
 * source position behind each peak. Parts side by side compete for the maximum, while levels on
 * top of each other add up.
 */
#include "hostdb/translator/SqliteDepth.h"

namespace hostdb::oracle {

SqliteDepth SqliteDepth::flat(int entries, SourcePosition where)
{
    SqliteDepth depth;
    depth.stack = entries;
    depth.deepest = where;
    depth.tallest = where;
    return depth;
}

void SqliteDepth::nest(int prefix, const SqliteDepth& inner)
{
    read(prefix, inner);
    if (inner.height > height)
        height = inner.height;
    if (inner.resolved > resolved) {
        resolved = inner.resolved;
        tallest = inner.tallest;
    }
}

// Call this after nesting the operands, since a part nested later is compared with the height
// already raised.
void SqliteDepth::raise(SourcePosition where)
{
    ++height;
    // Without a subquery the tallest tree is this one.
    if (resolved == 0)
        tallest = where;
}

void SqliteDepth::read(int prefix, const SqliteDepth& inner)
{
    // With prefix 2, an inner stack of 5 needs 7, which replaces 6; on a tie the earlier position
    // stays.
    if (prefix + inner.stack > stack) {
        stack = prefix + inner.stack;
        deepest = inner.deepest;
    }
}

void SqliteDepth::resolve(const SqliteDepth& expression)
{
    if (expression.height > height)
        height = expression.height;
    // An expression of height 4 with 6 resolved inside it counts as 10.
    const int sum = expression.height + expression.resolved;
    if (sum > resolved) {
        resolved = sum;
        tallest = expression.tallest;
    }
}

void SqliteDepth::addExpression(int prefix, const SqliteDepth& expression)
{
    read(prefix, expression);
    resolve(expression);
}

void SqliteDepth::addFromQuery(int prefix, const SqliteDepth& query)
{
    read(prefix, query);
    // The query's own height is not passed on, only its resolved sum.
    if (query.resolved > resolved) {
        resolved = query.resolved;
        tallest = query.tallest;
    }
}

} // namespace hostdb::oracle
