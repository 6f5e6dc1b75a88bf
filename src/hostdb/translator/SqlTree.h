#pragma once

#include "hostdb/translator/SourcePosition.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The statement tree the parser builds and the emitter walks. Names are already folded:
// unquoted names upper case, quoted names as written.
namespace hostdb::oracle {

struct Expr;
struct Query;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;
using ExprList = std::vector<ExprPtr>;

// One part of a dotted name; `quoted` keeps "Name" apart from NAME when it is written back.
struct NamePart {
    QString text;
    bool quoted = false;
};
using DottedName = std::vector<NamePart>;

// "DUVRA_PEC.LOTE_ABATE": the parts joined by dots, as messages and the catalog name them.
QString dottedText(const DottedName& name);

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::optional<bool> nullsFirst; // as written; Oracle's default otherwise
};

struct NullLiteral {};
struct NumberLiteral {
    QString text;
};
struct StringLiteral {
    QString value; // never empty: '' is parsed as NullLiteral
};
struct BindVariable {
    QString name; // upper case
};
// A name without parentheses: a column, a pseudo column (SYSDATE, USER) or a host function
// written without arguments. Which one is decided against the FROM clauses in scope.
struct NameRef {
    DottedName name;
    bool outerJoinMark = false; // written with (+)
};
struct WindowClause {
    ExprList partitionBy;
    std::vector<OrderItem> orderBy;
};
struct FunctionCall {
    DottedName name;
    ExprList args;
    bool distinct = false;
    bool starArgument = false; // COUNT(*)
    std::unique_ptr<WindowClause> over;
};
enum class UnaryOperator { Minus, Plus, Not };
struct UnaryOp {
    UnaryOperator op;
    ExprPtr operand;
};
enum class BinaryOperator {
    Add,
    Subtract,
    Multiply,
    Divide,
    Concat,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    And,
    Or
};
struct BinaryOp {
    BinaryOperator op;
    ExprPtr left;
    ExprPtr right;
};
struct CaseWhen {
    ExprPtr when;
    ExprPtr then;
};
struct CaseExpr {
    ExprPtr subject; // null for a searched CASE
    std::vector<CaseWhen> whens;
    ExprPtr otherwise; // null when there is no ELSE
};
struct InList {
    ExprPtr subject;
    ExprList items;
    bool negated = false;
};
struct InSubquery {
    ExprPtr subject;
    QueryPtr query;
    bool negated = false;
};
struct Between {
    ExprPtr subject;
    ExprPtr low;
    ExprPtr high;
    bool negated = false;
};
struct Like {
    ExprPtr subject;
    ExprPtr pattern;
    ExprPtr escape; // may be null
    bool negated = false;
};
struct IsNull {
    ExprPtr subject;
    bool negated = false;
};
struct Exists {
    QueryPtr query;
};
struct ScalarSubquery {
    QueryPtr query;
};

struct Expr {
    using Node = std::variant<NullLiteral, NumberLiteral, StringLiteral, BindVariable, NameRef, FunctionCall, UnaryOp,
                              BinaryOp, CaseExpr, InList, InSubquery, Between, Like, IsNull, Exists, ScalarSubquery>;
    Node node;
    SourcePosition where;

    Expr() = default;
    // Takes operator chains apart in a loop: `1+1+...` of thousands of terms is one long left
    // spine, which the default destructor would follow one stack frame per operator.
    ~Expr();
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;

    // Conditions (comparisons, AND/OR/NOT, IN, LIKE, ...) have no value of their own in Oracle.
    bool isCondition() const;
};

struct SelectItem {
    ExprPtr expr; // null for * and alias.*
    DottedName starSource; // alias.* ; empty with a bare *
    bool star = false;
    std::optional<NamePart> alias;
    QString expressionName; // the item's text as Oracle names an unaliased expression
    SourcePosition where;
};

struct TableRef {
    DottedName table; // empty for a subquery
    QueryPtr subquery;
    std::optional<NamePart> alias;
    SourcePosition where;
};

struct QueryBlock {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    ExprPtr where;
    ExprList groupBy;
    ExprPtr having;
    SourcePosition position;
};

enum class SetOperator { Union, UnionAll };

struct Query {
    std::vector<QueryBlock> blocks; // blocks[i] joins blocks[i-1] with operators[i-1]
    std::vector<SetOperator> operators;
    std::vector<OrderItem> orderBy;
};

struct SelectStatement {
    QueryPtr query;
};
struct InsertStatement {
    DottedName table;
    std::vector<NamePart> columns; // empty when the statement names none
    QueryPtr query; // INSERT ... SELECT
    ExprList values; // INSERT ... VALUES
    SourcePosition where;
};
struct DeleteStatement {
    TableRef target;
    ExprPtr where;
};
struct Assignment {
    DottedName column;
    ExprPtr value;
};
struct UpdateStatement {
    TableRef target;
    std::vector<Assignment> assignments;
    ExprPtr where;
};
struct BlockStatement {
    std::vector<FunctionCall> calls; // BEGIN p1; p2(args); END;
    std::vector<SourcePosition> positions;
};
struct SetRoleStatement {
    QString role;
    QString password;
};

using Statement =
    std::variant<SelectStatement, InsertStatement, DeleteStatement, UpdateStatement, BlockStatement, SetRoleStatement>;

} // namespace hostdb::oracle
