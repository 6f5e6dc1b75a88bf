#pragma once

#include "hostdb/translator/NameResolver.h"
#include "hostdb/translator/OuterJoinPlanner.h"
#include "hostdb/translator/SqlTree.h"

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

// Writes the expressions and the FROM clause of one query block as SQLite text. Subqueries are
// written through `subqueries`; `types` tells date arithmetic apart, which is refused (dates are
// text here).
class SqlWriter {
public:
    SqlWriter(const Scope& scope, const TypeInference& types, Subqueries& subqueries, OuterJoinMarks marks);

    QString expression(const Expr& expr) const;
    // "a, b, c"
    QString list(const ExprList& exprs) const;
    // "a AND b AND c", an OR among them in parentheses.
    QString conjunction(const std::vector<const Expr*>& conditions) const;
    // Oracle sorts nulls after every value ascending and before every value descending.
    QString orderBy(const std::vector<OrderItem>& items) const;
    // The comma-joined sources, then each LEFT JOIN with its ON conditions.
    QString from(const JoinPlan& plan) const;

private:
    QString name(const NameRef& ref, const Expr& expr) const;
    QString call(const FunctionCall& call, const Expr& expr) const;
    // The expression, in parentheses when it binds more loosely than `minimum`.
    QString operand(const Expr& expr, Precedence minimum) const;
    // An operand of a comparison, IN, BETWEEN or IS.
    QString comparand(const Expr& expr) const;
    QString binary(const Expr& expr) const;
    QString concat(const Expr& expr) const;
    QString window(const WindowClause& window) const;

    const Scope& scope_;
    const TypeInference& types_;
    Subqueries& subqueries_;
    OuterJoinMarks marks_;
};

} // namespace hostdb::oracle
