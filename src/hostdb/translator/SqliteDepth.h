#pragma once

#include "hostdb/translator/SourcePosition.h"

namespace hostdb::oracle {

// How deep SQLite goes reading a piece of the SQL text the writer writes, against the two limits
// SQLite (3.40, as Debian and scripts/windows/build-sqlite.sh build it) puts on a statement:
//
// - Its parser keeps every grammar rule it has begun and not finished on a stack of YYSTACKDEPTH
//   (100) entries, one per symbol read so far; more fails with "parser stack overflow". So a
//   nested piece costs what its enclosing rules hold before it: in `f(a, g(b))`, g sits on
//   f ( distinct a-list , — five entries. A chain of one operator is reduced as it is read and
//   costs nothing.
// - Each expression node is one level higher than its tallest operand, and name resolution adds
//   the heights of the expressions a subquery stands in to those of the subquery's own; beyond
//   SQLITE_MAX_EXPR_DEPTH (1000) SQLite fails with "Expression tree is too large".
//
// Counts are relative to where the piece starts. The positions are those of the Oracle text.
struct SqliteDepth {
    static constexpr int kParserStackEntries = 100;
    static constexpr int kExpressionHeight = 1000;

    // Parser stack entries the piece needs at most, and where it needs them.
    int stack = 0;
    SourcePosition deepest;
    // An expression: the height of its tree. A query: that of its tallest expression outside
    // FROM, as SQLite counts a subquery in an expression.
    int height = 0;
    // The largest sum of heights name resolution reaches inside the piece: for an expression,
    // within the subqueries it holds; for a query, within it. Where it is reached.
    int resolved = 0;
    SourcePosition tallest;

    // Text at `where` that needs `entries` of the stack and nests nothing.
    static SqliteDepth flat(int entries, SourcePosition where);

    // `inner` is part of this piece, read after `prefix` entries of its rule.
    void nest(int prefix, const SqliteDepth& inner);
    // Makes this piece one expression node of SQLite's, one level above its operands.
    void raise(SourcePosition where);
    // Only the parser's stack: `inner` read after `prefix` entries, its heights counted elsewhere.
    void read(int prefix, const SqliteDepth& inner);
    // An expression of this query as name resolution meets it: its height counts for the query,
    // and resolution adds it to the heights of the subqueries it holds.
    void resolve(const SqliteDepth& expression);
    // read() and resolve() of one expression of this query.
    void addExpression(int prefix, const SqliteDepth& expression);
    // A subquery of this query's FROM clause: SQLite counts no height for it in the query.
    void addFromQuery(int prefix, const SqliteDepth& query);
};

} // namespace hostdb::oracle
