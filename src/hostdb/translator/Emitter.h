#pragma once

#include "dac/DriverHooks.h"
#include "hostdb/translator/SqlTree.h"

#include <QString>

#include <unordered_map>
#include <vector>

namespace hostdb {
class Catalog;
}

namespace hostdb::oracle {

// Writes a statement tree as SQLite text and works out the Oracle type of each result column.
// Throws TranslateFailure for what only the tree as a whole shows to be unsupported (the
// (+) mark where Oracle does not allow it, date arithmetic, ...).
class Emitter {
public:
    explicit Emitter(const Catalog* catalog);

    dac::Translation emit(const Statement& statement);

private:
    struct OutputColumn {
        QString name;
        QString hint;
    };
    // The result columns of a query; `complete` is false once a * over a base table hides some.
    struct Shape {
        std::vector<OutputColumn> columns;
        bool complete = true;
    };
    // One FROM item as names in the query see it.
    struct Source {
        QString tableName;   // "DUVRA_PEC.GTA" for a table, empty for a subquery
        QString shortName;   // "GTA": an unaliased table answers to it as well
        QString alias;
        QString sqlTable;    // the table as SQLite names it
        QString subquerySql;
        QString sqlRef;      // how a column reference names this item in SQLite
        Shape shape;         // a subquery's columns
        bool dual = false;
        SourcePosition where;
    };
    struct Scope {
        std::vector<Source> sources;
        const Scope* parent = nullptr;
    };
    struct Resolved {
        enum class Kind { Column, Function, Sysdate, User } kind = Kind::Column;
        const Source* source = nullptr;  // null for an unqualified column
        const Scope* scope = nullptr;    // the scope that holds `source`
        NamePart column;
    };
    struct JoinPlan;

    struct EmittedQuery {
        QString sql;
        Shape shape;
    };

    QString emitQuery(const Query& query, const Scope* outer, Shape* shape);
    QString emitQueryOnce(const Query& query, const Scope* outer, Shape* shape);
    QString emitBlock(const QueryBlock& block, const Scope* outer, Shape* shape,
                      const std::vector<OrderItem>* orderBy);
    Source makeSource(const TableRef& ref, const Scope* outer);
    JoinPlan planOuterJoins(const QueryBlock& block, const Scope& scope);
    QString emitFrom(const Scope& scope, const JoinPlan& plan);
    void emitStar(const SelectItem& item, Scope& scope, bool reordered, QStringList& out, Shape& shape);
    QString emitOrderBy(const std::vector<OrderItem>& items, const Scope& scope);

    QString emitExpr(const Expr& expr, const Scope& scope);
    QString emitFunction(const FunctionCall& call, const Expr& expr, const Scope& scope);
    QString emitBinary(const Expr& expr, const Scope& scope);
    QString emitConcat(const Expr& expr, const Scope& scope);
    QString emitArgs(const ExprList& args, const Scope& scope);
    QString emitWindow(const WindowClause& window, const Scope& scope);

    QString hintOf(const Expr& expr, const Scope& scope);
    QString firstNonNullHint(const std::vector<const Expr*>& branches, const Scope& scope);
    QString columnHint(const Resolved& resolved, const Scope& scope);

    Resolved resolve(const NameRef& ref, const Scope& scope, SourcePosition where) const;
    const Source* findSource(const Scope& scope, const DottedName& qualifier, const Scope** owner,
                             SourcePosition where) const;
    QString hostFunctionName(const DottedName& name, SourcePosition where) const;

    QString emitSelect(const SelectStatement& statement, QStringList& columnTypes);
    QString emitInsert(const InsertStatement& statement);
    QString emitDelete(const DeleteStatement& statement);
    QString emitUpdate(const UpdateStatement& statement);
    QString emitBlockStatement(const BlockStatement& statement);
    QString emitSetRole(const SetRoleStatement& statement);

    const Catalog* catalog_;
    bool outerJoinMarksAllowed_ = false;
    std::unordered_map<const Query*, EmittedQuery> emittedQueries_;
};

} // namespace hostdb::oracle
