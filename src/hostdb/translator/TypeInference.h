#pragma once

#include "hostdb/translator/NameResolver.h"
#include "hostdb/translator/SqlTree.h"

#include <QString>

#include <vector>

namespace hostdb {
class Catalog;
}

namespace hostdb::oracle {

class Subqueries;

// Works out the Oracle type of the expressions of one query block, for the type hints of the
// result columns: "NUMBER", "VARCHAR2", "DATE", a column's declared type ("NUMBER(8)"), ":NAME"
// for a bare bind variable, or "" when the expression does not tell.
class TypeInference {
public:
    TypeInference(const Scope& scope, const Catalog* catalog, Subqueries& subqueries);

    QString typeOf(const Expr& expr) const;

private:
    QString callType(const FunctionCall& call) const;
    QString firstNonNull(const std::vector<const Expr*>& branches) const;
    QString columnType(const ResolvedName& resolved) const;

    const Scope& scope_;
    const Catalog* catalog_;
    Subqueries& subqueries_;
};

} // namespace hostdb::oracle
