#include "hostdb/translator/SqlWriter.h"

#include "hostdb/translator/BuiltinFunction.h"
#include "hostdb/translator/ExprWalk.h"
#include "hostdb/translator/Subqueries.h"
#include "hostdb/translator/TranslateFailure.h"
#include "hostdb/translator/TypeInference.h"

#include <sqlite3.h>

#include <type_traits>

namespace hostdb::oracle {

namespace {

// SQLite takes at most 127 arguments per call; longer || chains are nested.
constexpr int kMaxConcatArguments = 100;

bool isPlainName(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// What SQLite accepts as a function name: letters, digits, _ and $, not starting with a digit or $.
bool isFunctionNamePart(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digitOrDollar = (c >= u'0' && c <= u'9') || c == u'$';
        if (!letter && !(digitOrDollar && i > 0))
            return false;
    }
    return !text.isEmpty();
}

const char* infixSymbol(BinaryOperator op)
{
    switch (op) {
    case BinaryOperator::Add:
        return " + ";
    case BinaryOperator::Subtract:
        return " - ";
    case BinaryOperator::Multiply:
        return " * ";
    case BinaryOperator::Divide:
    case BinaryOperator::Concat:
        return ", ";  // between the arguments of ORA_DIV and ORA_CONCAT
    case BinaryOperator::Equal:
        return " = ";
    case BinaryOperator::NotEqual:
        return " <> ";
    case BinaryOperator::Less:
        return " < ";
    case BinaryOperator::LessEqual:
        return " <= ";
    case BinaryOperator::Greater:
        return " > ";
    case BinaryOperator::GreaterEqual:
        return " >= ";
    case BinaryOperator::And:
        return " AND ";
    case BinaryOperator::Or:
        return " OR ";
    }
    return "";
}

bool isArithmetic(BinaryOperator op)
{
    return op == BinaryOperator::Add || op == BinaryOperator::Subtract || op == BinaryOperator::Multiply
           || op == BinaryOperator::Divide;
}

Precedence above(Precedence precedence)
{
    return static_cast<Precedence>(static_cast<int>(precedence) + 1);
}

Precedence precedenceOf(BinaryOperator op)
{
    switch (op) {
    case BinaryOperator::Or:
        return Precedence::Or;
    case BinaryOperator::And:
        return Precedence::And;
    case BinaryOperator::Add:
    case BinaryOperator::Subtract:
        return Precedence::Additive;
    case BinaryOperator::Multiply:
        return Precedence::Multiplicative;
    case BinaryOperator::Divide:
    case BinaryOperator::Concat:
        return Precedence::Operand;
    case BinaryOperator::Equal:
    case BinaryOperator::NotEqual:
    case BinaryOperator::Less:
    case BinaryOperator::LessEqual:
    case BinaryOperator::Greater:
    case BinaryOperator::GreaterEqual:
        break;
    }
    return Precedence::Comparison;
}

// The precedence of an expression as the writer writes it. A unary plus is written as its
// operand alone.
Precedence precedenceOf(const Expr& expr)
{
    return std::visit(
        [](const auto& node) {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, BinaryOp>) {
                return precedenceOf(node.op);
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                if (node.op == UnaryOperator::Plus)
                    return precedenceOf(*node.operand);
                return node.op == UnaryOperator::Not ? Precedence::Not : Precedence::Sign;
            } else if constexpr (std::is_same_v<T, InList> || std::is_same_v<T, InSubquery>
                                 || std::is_same_v<T, Between> || std::is_same_v<T, IsNull>) {
                return Precedence::Comparison;
            } else if constexpr (std::is_same_v<T, Like>) {
                return node.negated ? Precedence::Not : Precedence::Operand;
            } else {
                return Precedence::Operand;
            }
        },
        expr.node);
}

} // namespace

QString quotedName(const QString& name)
{
    QString text = name;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString sqlIdentifier(const NamePart& part)
{
    const QByteArray utf8 = part.text.toUtf8();
    if (isPlainName(part.text) && sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) == 0)
        return part.text;
    return quotedName(part.text);
}

QString sqlString(const QString& value)
{
    QString text = value;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

QString sqlTableName(const DottedName& name)
{
    if (name.size() == 1)
        return sqlIdentifier(name.front());
    return quotedName(dottedText(name));
}

QString hostFunctionName(const DottedName& name, SourcePosition where)
{
    QStringList parts;
    for (const NamePart& part : name) {
        if (!isFunctionNamePart(part.text)) {
            throw TranslateFailure(QStringLiteral("procedure or function name %1 is not supported (SQLite function "
                                                  "names take letters, digits, _ and $ only)")
                                       .arg(dottedText(name)),
                                   where);
        }
        parts << part.text;
    }
    return parts.join(QStringLiteral("__"));
}

SqlWriter::SqlWriter(const Scope& scope, const TypeInference& types, Subqueries& subqueries, OuterJoinMarks marks)
    : scope_(scope), types_(types), subqueries_(subqueries), marks_(marks)
{
}

QString SqlWriter::list(const ExprList& exprs) const
{
    QStringList texts;
    for (const ExprPtr& expr : exprs)
        texts << expression(*expr);
    return texts.join(QStringLiteral(", "));
}

QString SqlWriter::orderBy(const std::vector<OrderItem>& items) const
{
    QStringList terms;
    for (const OrderItem& item : items) {
        QString term = expression(*item.expr);
        if (item.descending)
            term += QStringLiteral(" DESC");
        term += item.nullsFirst.value_or(item.descending) ? QStringLiteral(" NULLS FIRST")
                                                          : QStringLiteral(" NULLS LAST");
        terms << term;
    }
    return terms.join(QStringLiteral(", "));
}

QString SqlWriter::from(const JoinPlan& plan) const
{
    const auto fromItem = [](const Source& source) {
        QString text = source.subquerySql.isEmpty() ? source.sqlTable : u'(' + source.subquerySql + u')';
        if (!source.sqlRef.isEmpty() && source.sqlRef != source.sqlTable)
            text += QStringLiteral(" AS ") + source.sqlRef;
        return text;
    };

    QStringList inner;
    for (std::size_t index : plan.inner)
        inner << fromItem(scope_.sources[index]);
    QString sql = inner.join(QStringLiteral(", "));
    const SqlWriter joinConditions(scope_, types_, subqueries_, OuterJoinMarks::Allowed);
    for (std::size_t index : plan.outer) {
        sql += QStringLiteral(" LEFT JOIN ") + fromItem(scope_.sources[index]) + QStringLiteral(" ON ")
               + joinConditions.conjunction(plan.on[index]);
    }
    return sql;
}

QString SqlWriter::expression(const Expr& expr) const
{
    return std::visit(
        [&](const auto& node) -> QString {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, NullLiteral>) {
                return QStringLiteral("NULL");
            } else if constexpr (std::is_same_v<T, NumberLiteral>) {
                return node.text.startsWith(u'.') ? u'0' + node.text : node.text;
            } else if constexpr (std::is_same_v<T, StringLiteral>) {
                return sqlString(node.value);
            } else if constexpr (std::is_same_v<T, BindVariable>) {
                return u':' + node.name;
            } else if constexpr (std::is_same_v<T, NameRef>) {
                return name(node, expr);
            } else if constexpr (std::is_same_v<T, FunctionCall>) {
                return call(node, expr);
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                if (node.op == UnaryOperator::Not)
                    return QStringLiteral("NOT ") + operand(*node.operand, Precedence::Not);
                // The blank keeps "- -1" from reading as the comment "--".
                if (node.op == UnaryOperator::Minus)
                    return QStringLiteral("- ") + operand(*node.operand, Precedence::Sign);
                return expression(*node.operand);
            } else if constexpr (std::is_same_v<T, BinaryOp>) {
                return binary(expr);
            } else if constexpr (std::is_same_v<T, CaseExpr>) {
                QString sql = QStringLiteral("CASE");
                if (node.subject)
                    sql += u' ' + expression(*node.subject);
                for (const CaseWhen& when : node.whens) {
                    sql += QStringLiteral(" WHEN ") + expression(*when.when) + QStringLiteral(" THEN ")
                           + expression(*when.then);
                }
                if (node.otherwise)
                    sql += QStringLiteral(" ELSE ") + expression(*node.otherwise);
                return sql + QStringLiteral(" END");
            } else if constexpr (std::is_same_v<T, InList>) {
                return comparand(*node.subject) + (node.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
                       + list(node.items) + u')';
            } else if constexpr (std::is_same_v<T, InSubquery>) {
                return comparand(*node.subject) + (node.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
                       + subqueries_.write(*node.query, &scope_).sql + u')';
            } else if constexpr (std::is_same_v<T, Between>) {
                return comparand(*node.subject)
                       + (node.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN "))
                       + comparand(*node.low) + QStringLiteral(" AND ") + comparand(*node.high);
            } else if constexpr (std::is_same_v<T, Like>) {
                // SQLite's own LIKE ignores the case of ASCII letters; Oracle's does not.
                QString sql = QStringLiteral("ORA_LIKE(") + expression(*node.subject) + QStringLiteral(", ")
                              + expression(*node.pattern);
                if (node.escape)
                    sql += QStringLiteral(", ") + expression(*node.escape);
                sql += u')';
                return node.negated ? QStringLiteral("NOT ") + sql : sql;
            } else if constexpr (std::is_same_v<T, IsNull>) {
                return comparand(*node.subject) + (node.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
            } else if constexpr (std::is_same_v<T, Exists>) {
                return QStringLiteral("EXISTS (") + subqueries_.write(*node.query, &scope_).sql + u')';
            } else {
                return u'(' + subqueries_.write(*node.query, &scope_).sql + u')';
            }
        },
        expr.node);
}

QString SqlWriter::name(const NameRef& ref, const Expr& expr) const
{
    if (ref.outerJoinMark && marks_ == OuterJoinMarks::Refused)
        throw TranslateFailure(QStringLiteral("(+) outside a join condition of WHERE"), expr.where);
    const ResolvedName resolved = NameResolver(scope_).resolve(ref, expr.where);
    switch (resolved.kind) {
    case ResolvedName::Kind::Sysdate:
        return QStringLiteral("HOSTDB_SYSDATE()");
    case ResolvedName::Kind::User:
        return QStringLiteral("HOSTDB_USER()");
    case ResolvedName::Kind::Function:
        return hostFunctionName(ref.name, expr.where) + QStringLiteral("()");
    case ResolvedName::Kind::Column:
        break;
    }
    const QString column = sqlIdentifier(resolved.column);
    return resolved.source ? resolved.source->sqlRef + u'.' + column : column;
}

QString SqlWriter::call(const FunctionCall& call, const Expr& expr) const
{
    const BuiltinFunction* builtin = call.name.size() == 1 ? BuiltinFunction::find(call.name.front().text) : nullptr;
    if (!builtin)
        return hostFunctionName(call.name, expr.where) + u'(' + list(call.args) + u')';

    switch (builtin->writing) {
    case BuiltinFunction::Writing::DecodeAsCase: {
        // DECODE finds NULL equal to NULL, as SQLite's IS does.
        const QString subject = comparand(*call.args[0]);
        QString sql = QStringLiteral("CASE");
        std::size_t i = 1;
        for (; i + 1 < call.args.size(); i += 2) {
            sql += QStringLiteral(" WHEN ") + subject + QStringLiteral(" IS ") + comparand(*call.args[i])
                   + QStringLiteral(" THEN ") + expression(*call.args[i + 1]);
        }
        if (i < call.args.size())
            sql += QStringLiteral(" ELSE ") + expression(*call.args[i]);
        return sql + QStringLiteral(" END");
    }
    case BuiltinFunction::Writing::Nvl2AsCase:
        return QStringLiteral("CASE WHEN ") + comparand(*call.args[0]) + QStringLiteral(" IS NOT NULL THEN ")
               + expression(*call.args[1]) + QStringLiteral(" ELSE ") + expression(*call.args[2])
               + QStringLiteral(" END");
    case BuiltinFunction::Writing::Call:
        break;
    }

    QString sql = QLatin1String(builtin->sqliteName) + u'(';
    if (call.distinct)
        sql += QStringLiteral("DISTINCT ");
    sql += call.starArgument ? QStringLiteral("*") : list(call.args);
    sql += u')';
    if (call.over)
        sql += QStringLiteral(" OVER (") + window(*call.over) + u')';
    return sql;
}

QString SqlWriter::concat(const Expr& expr) const
{
    std::vector<const Expr*> parts;
    flattenChain(expr, BinaryOperator::Concat, parts);
    QStringList texts;
    for (const Expr* part : parts)
        texts << expression(*part);
    while (texts.size() > kMaxConcatArguments) {
        const QString head =
            QStringLiteral("ORA_CONCAT(") + texts.mid(0, kMaxConcatArguments).join(QStringLiteral(", ")) + u')';
        texts = QStringList{head} + texts.mid(kMaxConcatArguments);
    }
    return QStringLiteral("ORA_CONCAT(") + texts.join(QStringLiteral(", ")) + u')';
}

QString SqlWriter::operand(const Expr& expr, Precedence minimum) const
{
    const QString sql = expression(expr);
    return precedenceOf(expr) < minimum ? u'(' + sql + u')' : sql;
}

QString SqlWriter::comparand(const Expr& expr) const
{
    return operand(expr, above(Precedence::Comparison));
}

QString SqlWriter::conjunction(const std::vector<const Expr*>& conditions) const
{
    if (conditions.size() == 1)
        return expression(*conditions.front());
    QStringList texts;
    for (const Expr* condition : conditions)
        texts << operand(*condition, texts.isEmpty() ? Precedence::And : above(Precedence::And));
    return texts.join(QStringLiteral(" AND "));
}

// Parentheses go only where SQLite's precedence differs from the tree's shape: around a left
// operand that binds more loosely than its operator, and around a right operand that does not
// bind more tightly (a - (b - c)). A chain of one precedence therefore needs none and costs
// SQLite's parser no depth. / becomes ORA_DIV(left, right). Operator chains lean left, so the
// left spine is written in a loop, never a stack frame per operator; every opening "(" or
// "ORA_DIV(" stands before the leftmost operand.
QString SqlWriter::binary(const Expr& expr) const
{
    std::vector<const Expr*> spine;  // outermost first
    const Expr* leftmost = &expr;
    while (const BinaryOp* op = std::get_if<BinaryOp>(&leftmost->node)) {
        if (op->op == BinaryOperator::Concat)
            break;
        spine.push_back(leftmost);
        leftmost = op->left.get();
    }
    if (spine.empty())
        return concat(expr);

    const auto leftNeedsParentheses = [](const BinaryOp& op) {
        return op.op != BinaryOperator::Divide && precedenceOf(*op.left) < precedenceOf(op.op);
    };
    QString sql;
    for (const Expr* link : spine) {
        const BinaryOp& op = std::get<BinaryOp>(link->node);
        // Dates are stored as text; arithmetic on them would silently use the year alone.
        if (isArithmetic(op.op) && (types_.typeOf(*op.left) == u"DATE" || types_.typeOf(*op.right) == u"DATE"))
            throw TranslateFailure(QStringLiteral("date arithmetic is not supported"), link->where);
        if (op.op == BinaryOperator::Divide)
            sql += QStringLiteral("ORA_DIV(");
        else if (leftNeedsParentheses(op))
            sql += u'(';
    }
    sql += expression(*leftmost);
    for (auto link = spine.rbegin(); link != spine.rend(); ++link) {
        const BinaryOp& op = std::get<BinaryOp>((*link)->node);
        if (op.op == BinaryOperator::Divide) {
            sql += QLatin1String(infixSymbol(op.op)) + expression(*op.right) + u')';
            continue;
        }
        if (leftNeedsParentheses(op))
            sql += u')';
        sql += QLatin1String(infixSymbol(op.op)) + operand(*op.right, above(precedenceOf(op.op)));
    }
    return sql;
}

QString SqlWriter::window(const WindowClause& window) const
{
    QStringList parts;
    if (!window.partitionBy.empty())
        parts << QStringLiteral("PARTITION BY ") + list(window.partitionBy);
    if (!window.orderBy.empty())
        parts << QStringLiteral("ORDER BY ") + orderBy(window.orderBy);
    return parts.join(u' ');
}

} // namespace hostdb::oracle
