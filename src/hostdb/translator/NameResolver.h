#pragma once

#include "hostdb/translator/SqlTree.h"
#include "hostdb/translator/SqliteDepth.h"

#include <QString>

#include <vector>

namespace hostdb::oracle {

// One result column of a query: its name as Oracle gives it and its type hint.
struct OutputColumn {
    QString name;
    QString type;
};

// The result columns of a query; `complete` is false once a * over a base table hides some.
struct QueryShape {
    std::vector<OutputColumn> columns;
    bool complete = true;
};

// One FROM item as the names of its query block see it, with how SQLite names it.
struct Source {
    QString tableName; // "DUVRA_PEC.GTA" for a table, empty for a subquery
    QString shortName; // "GTA": an unaliased table answers to it as well
    QString alias;
    QString sqlTable; // the table as SQLite names it
    QString subquerySql;
    SqliteDepth subqueryDepth;
    QString sqlRef; // how a column reference names this item in SQLite
    QueryShape shape; // a subquery's columns
    bool dual = false;
    SourcePosition where;
};

// The FROM items of one query block, inside those of the blocks around it.
struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
};

// What a name written without parentheses stands for.
struct ResolvedName {
    enum class Kind { Column, Function, Sysdate, User } kind = Kind::Column;
    const Source* source = nullptr; // null for an unqualified column
    NamePart column;
};

struct SourceMatch {
    const Source* source = nullptr;
    const Scope* owner = nullptr; // the scope that holds `source`
};

// Finds what the names of one query block refer to, looking outwards through the blocks that
// enclose it. Throws TranslateFailure for a qualifier that names two FROM items of one block.
class NameResolver {
public:
    explicit NameResolver(const Scope& scope) : scope_(scope) {}

    // The FROM item of the nearest block that `qualifier` (an alias, SCHEMA.TABLE or TABLE)
    // names; no source when none does.
    SourceMatch findSource(const DottedName& qualifier, SourcePosition where) const;
    // A column, qualified or not, SYSDATE, USER, or a host function written without
    // parentheses (a dotted name whose first parts name no FROM item: DUVRA.PKG_DUVRA.Get_Empresa).
    ResolvedName resolve(const NameRef& ref, SourcePosition where) const;

private:
    const Scope& scope_;
};

} // namespace hostdb::oracle
