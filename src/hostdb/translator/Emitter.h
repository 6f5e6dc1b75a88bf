#pragma once

#include "hostdb/translator/Translator.h"
#include "hostdb/translator/NameResolver.h"
#include "hostdb/translator/SqlTree.h"
#include "hostdb/translator/SqlWriter.h"
#include "hostdb/translator/SqliteDepth.h"
#include "hostdb/translator/Subqueries.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace hostdb {
class Catalog;
}

namespace hostdb::oracle {

// A statement's translation and how deep SQLite goes reading it.
struct EmittedStatement {
    TranslatedStatement translation;
    SqliteDepth depth;
};

// Writes a statement tree as SQLite text with the Oracle type of each result column. Per query
// block it builds the scope of its FROM items (NameResolver), moves the (+) conditions to LEFT
// JOINs (OuterJoinPlanner), and writes the parts (SqlWriter) and the result columns' types
// (TypeInference). Throws TranslateFailure for what only the tree as a whole shows to be
// unsupported (the (+) mark where Oracle does not allow it, date arithmetic, ...).
class Emitter final : public Subqueries {
public:
    explicit Emitter(const Catalog* catalog);

    EmittedStatement emit(const Statement& statement);

    // Each subquery is written once, however often its text and its type are asked for: nested
    // scalar subqueries would otherwise double the work at every level.
    const WrittenQuery& write(const Query& query, const Scope* outer) override;

private:
    WrittenSql writeSelect(const SelectStatement& statement, QStringList& columnTypes);
    WrittenSql writeInsert(const InsertStatement& statement);
    WrittenSql writeDelete(const DeleteStatement& statement);
    WrittenSql writeUpdate(const UpdateStatement& statement);
    WrittenSql writeBlock(const BlockStatement& statement);
    WrittenSql writeSetRole(const SetRoleStatement& statement);

    WrittenQuery writeQuery(const Query& query, const Scope* outer);
    WrittenSql writeQueryBlock(const QueryBlock& block, const Scope* outer, QueryShape& shape,
                               const std::vector<OrderItem>* orderBy);
    Source makeSource(const TableRef& ref, const Scope* outer);

    const Catalog* catalog_;
    std::unordered_map<const Query*, WrittenQuery> written_;
};

} // namespace hostdb::oracle
