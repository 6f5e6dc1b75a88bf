#pragma once

#include "hostdb/translator/NameResolver.h"
#include "hostdb/translator/SqlTree.h"

#include <QString>

namespace hostdb::oracle {

struct WrittenQuery {
    QString sql;
    QueryShape shape;
    SqliteDepth depth;
};

// Writes the subqueries that expressions hold, for their text and for their result columns'
// types. The emitter writes each subquery once: its text depends on nothing but the tree.
class Subqueries {
public:
    virtual ~Subqueries() = default;

    // `outer` is the scope the subquery's names fall back to.
    virtual const WrittenQuery& write(const Query& query, const Scope* outer) = 0;
};

} // namespace hostdb::oracle
