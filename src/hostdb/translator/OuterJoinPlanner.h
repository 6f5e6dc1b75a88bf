#pragma once

#include "hostdb/translator/NameResolver.h"
#include "hostdb/translator/SqlTree.h"

#include <cstddef>
#include <vector>

namespace hostdb::oracle {

// How the FROM clause and WHERE of one query block are written once the (+) marks are taken
// out. Indexes are positions in the block's Scope::sources.
struct JoinPlan {
    std::vector<const Expr*> where; // conjuncts that stay in WHERE
    std::vector<std::size_t> inner; // comma-joined sources, in FROM order
    std::vector<std::size_t> outer; // LEFT JOINed sources, in join order
    std::vector<std::vector<const Expr*>> on; // ON conjuncts per source
    bool reordered = false; // the LEFT JOINs moved a source behind a later one
};

// Each condition of WHERE that carries (+) on the columns of one table moves to the ON clause
// of a LEFT JOIN of that table, appended after the comma-joined tables in an order that puts
// every table after those its ON conditions name. Throws TranslateFailure where Oracle refuses
// the marks (under OR or IN, on two tables in one condition, in a circle, on every table) or
// where they name no table of this FROM clause.
JoinPlan planOuterJoins(const QueryBlock& block, const Scope& scope);

} // namespace hostdb::oracle
