#pragma once

#include "hostdb/translator/NameResolver.h"
#include "hostdb/translator/OuterJoinPlanner.h"
#include "hostdb/translator/SqlTree.h"
#include "hostdb/translator/SqliteDepth.h"

#include <QString>

#include <vector>

namespace hostdb::oracle {

class Subqueries;
class TypeInference;

// "NAME" with any double quote in it doubled.
QString quotedName(const QString& name);
// Plain upper-case names go out bare; SQLite keywords (CURRENT_DATE, ...) and anything else
// go out quoted.
QString sqlIdentifier(const NamePart& part);
// 'text' with any quote in it doubled.
QString sqlString(const QString& value);
// SCHEMA.TABLE is one SQLite table whose name holds the dot: "SCHEMA.TABLE".
QString sqlTableName(const DottedName& name);
// SCHEMA.PKG.FUNC as SQLite's function name SCHEMA__PKG__FUNC. Throws TranslateFailure for a
// part SQLite could not take in a function name.
QString hostFunctionName(const DottedName& name, SourcePosition where);

// How tightly SQLite binds what the writer writes, loosest first. / and || are written as
// calls (ORA_DIV, ORA_CONCAT) and bind like any operand.
enum class Precedence { Or, And, Not, Comparison, Additive, Multiplicative, Sign, Operand };

// Whether a column written with (+) may stand where the writer meets it: in the ON conditions
// of the block's LEFT JOINs only.
enum class OuterJoinMarks { Refused, Allowed };

// SQL text and how deep SQLite goes reading it.
struct WrittenSql {
    QString sql;
    SqliteDepth depth;
};

// The FROM clause, and its ON conditions, which SQLite joins to WHERE.
struct WrittenFrom {
    QString sql;
    SqliteDepth depth;
    std::vector<SqliteDepth> onConditions;
};

// Writes the expressions and the FROM clause of one query block as SQLite text, with how deep
// SQLite goes reading each part. Subqueries are written through `subqueries`; `types` tells date
// arithmetic apart, which is refused (dates are text here).
class SqlWriter {
public:
    SqlWriter(const Scope& scope, const TypeInference& types, Subqueries& subqueries, OuterJoinMarks marks);

    WrittenSql expression(const Expr& expr) const;
    // "a, b, c"; the depth counts from the first item.
    WrittenSql list(const ExprList& exprs) const;
    // "a AND b AND c", an OR among them in parentheses.
    WrittenSql conjunction(const std::vector<const Expr*>& conditions) const;
    // Oracle sorts nulls after every value ascending and before every value descending.
    WrittenSql orderBy(const std::vector<OrderItem>& items) const;
    // The comma-joined sources, then each LEFT JOIN with its ON conditions; the depth counts from
    // the first source.
    WrittenFrom from(const JoinPlan& plan) const;

    // name(args) as SQLite reads a call.
    static WrittenSql callOf(const QString& function, std::vector<WrittenSql> args, SourcePosition where);
    // WHERE with the ON conditions SQLite joins to it by AND, for the heights name resolution
    // meets; null `where` for a block without one.
    static SqliteDepth joinedWhere(const SqliteDepth* where, const std::vector<SqliteDepth>& onConditions,
                                   SourcePosition position);

private:
    WrittenSql name(const NameRef& ref, const Expr& expr) const;
    WrittenSql call(const FunctionCall& call, const Expr& expr) const;
    WrittenSql caseExpression(const CaseExpr& node, SourcePosition where) const;
    // The expression, in parentheses when it binds more loosely than `minimum`.
    WrittenSql operand(const Expr& expr, Precedence minimum) const;
    // An operand of a comparison, IN, BETWEEN or IS.
    WrittenSql comparand(const Expr& expr) const;
    WrittenSql binary(const Expr& expr) const;
    WrittenSql concat(const Expr& expr) const;

    static WrittenSql leaf(const QString& sql, SourcePosition where);
    static WrittenSql joinedList(std::vector<WrittenSql> items);
    static WrittenSql parenthesized(const WrittenSql& inner, SourcePosition where);
    static SqliteDepth parenthesizedDepth(const SqliteDepth& inner, SourcePosition where);
    static WrittenSql comparison(const WrittenSql& left, const QString& op, const WrittenSql& right,
                                 SourcePosition where);
    static WrittenSql inParentheses(WrittenSql subject, bool negated, const WrittenSql& items, SourcePosition where);
    static WrittenSql caseOf(const WrittenSql* subject, const std::vector<WrittenSql>& whens,
                             const std::vector<WrittenSql>& thens, const WrittenSql* otherwise, SourcePosition where);

    const Scope& scope_;
    const TypeInference& types_;
    Subqueries& subqueries_;
    OuterJoinMarks marks_;
};

} // namespace hostdb::oracle
