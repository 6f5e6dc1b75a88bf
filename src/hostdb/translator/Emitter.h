#pragma once

#include "hostdb/translator/Translator.h"
#include "hostdb/translator/NameResolver.h"
#include "hostdb/translator/SqlTree.h"
#include "hostdb/translator/Subqueries.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace hostdb {
class Catalog;
}

namespace hostdb::oracle {

// Writes a statement tree as SQLite text with the Oracle type of each result column. Per query
// block it builds the scope of its FROM items (NameResolver), moves the (+) conditions to LEFT
// JOINs (OuterJoinPlanner), and writes the parts (SqlWriter) and the result columns' types
// (TypeInference). Throws TranslateFailure for what only the tree as a whole shows to be
// unsupported (the (+) mark where Oracle does not allow it, date arithmetic, ...).
class Emitter final : public Subqueries {
public:
    explicit Emitter(const Catalog* catalog);

    TranslatedStatement emit(const Statement& statement);

    // Each subquery is written once, however often its text and its type are asked for: nested
    // scalar subqueries would otherwise double the work at every level.
    const WrittenQuery& write(const Query& query, const Scope* outer) override;

private:
    QString writeSelect(const SelectStatement& statement, QStringList& columnTypes);
    QString writeInsert(const InsertStatement& statement);
    QString writeDelete(const DeleteStatement& statement);
    QString writeUpdate(const UpdateStatement& statement);
    QString writeBlock(const BlockStatement& statement);
    QString writeSetRole(const SetRoleStatement& statement);

    WrittenQuery writeQuery(const Query& query, const Scope* outer);
    QString writeQueryBlock(const QueryBlock& block, const Scope* outer, QueryShape& shape,
                       const std::vector<OrderItem>* orderBy);
    Source makeSource(const TableRef& ref, const Scope* outer);

    const Catalog* catalog_;
    std::unordered_map<const Query*, WrittenQuery> written_;
};

} // namespace hostdb::oracle
