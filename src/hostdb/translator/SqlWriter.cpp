/*
 * Writes the parsed tree as SQL text for SQLite and measures, along with the text, how much of
 * SQLite's parser stack and expression height it takes. expression() picks the form for a node,
 * and its helpers call it again for the nested parts, so text and SqliteDepth grow together from
 * the leaves up. Names are resolved against the writer's scope, nested queries go to the shared
 * Subqueries, and from() returns the depths of its ON conditions so that joinedWhere() can count
 * them with WHERE. What has no SQLite form is thrown as TranslateFailure with its source position.
 */
#include "hostdb/translator/SqlWriter.h"

#include "hostdb/translator/BuiltinFunction.h"
#include "hostdb/translator/ExprWalk.h"
#include "hostdb/translator/Subqueries.h"
#include "hostdb/translator/TranslateFailure.h"
#include "hostdb/translator/TypeInference.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <type_traits>

namespace hostdb::oracle {

namespace {

// SQLite takes at most 127 arguments per call; longer || chains are grouped.
constexpr int kMaxConcatArguments = 100;

// Entries of SQLite's parser stack each rule the writer writes holds (see SqliteDepth): before a
// nested part, or in all when its last token is read. Measured on SQLite 3.40.
constexpr int kLeaf = 1; // a literal, a bind variable, a name
// The bar shows where the nested part begins, and the number counts the symbols to its left: expr
// IN ( | gives 3. A rule without a bar counts its whole length: expr IN ( list ) gives 5. Optional
// symbols such as distinct or the CASE operand are counted even when the text has none. A change
// to the text a method writes needs the matching change here, or the measured depth drifts from
// what SQLite sees.
constexpr int kQualifiedName = 3; // nm . nm
constexpr int kRightOperand = 2; // expr op | expr
constexpr int kSignOperand = 1; // - | expr, NOT | expr
constexpr int kIsNull = 3; // expr IS NULL
constexpr int kIsNotNull = 4; // expr IS NOT NULL
constexpr int kInParentheses = 1; // ( | expr )
constexpr int kParenthesesClosed = 3; // ( expr )
constexpr int kListItemAfterFirst = 2; // list , | expr
constexpr int kCallArguments = 3; // f ( distinct | args
constexpr int kCallClosed = 5; // f ( distinct exprlist )
constexpr int kCountStarClosed = 4; // f ( * )
constexpr int kWindowPartitionBy = 9; // f ( distinct exprlist ) OVER ( PARTITION BY | exprs
constexpr int kWindowOrderBy = 9; // f ( distinct exprlist ) OVER ( ORDER BY | items
// The 9 entries up to PARTITION BY, then the finished list, ORDER and BY: 12.
constexpr int kWindowPartitionedOrderBy = 12; // ... OVER ( PARTITION BY list ORDER BY | items
constexpr int kWindowClosed = 12; // ... OVER ( PARTITION BY list orderby frame
constexpr int kOrderItemClosed = 4; // expr DESC NULLS FIRST
constexpr int kInItems = 3; // expr IN ( | items or select
constexpr int kInClosed = 5; // expr IN ( list )
constexpr int kBetweenLow = 2; // expr BETWEEN | low
constexpr int kBetweenHigh = 4; // expr BETWEEN low AND | high
constexpr int kCaseSubject = 1; // CASE | subject
constexpr int kFirstWhen = 3; // CASE operand WHEN | condition
constexpr int kFirstThen = 5; // CASE operand WHEN condition THEN | result
constexpr int kLaterWhen = 4; // CASE operand whens WHEN
constexpr int kLaterThen = 6; // CASE operand whens WHEN condition THEN
constexpr int kElse = 4; // CASE operand whens ELSE
constexpr int kCaseClosed = 5; // CASE operand whens else END
constexpr int kExistsQuery = 2; // EXISTS ( | select
constexpr int kExistsClosed = 4; // EXISTS ( select )

// Tells whether a name can be written without quotes as far as its characters go: LOTE_1 can,
// while 1A, Abc and A$B cannot. Keywords are left to sqlIdentifier.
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

// The blanks are part of the symbol. The switch has no default label, so a compiler that warns
// about unhandled enumerators can point here when an operator is added.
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
        return ", "; // between the arguments of ORA_DIV and ORA_CONCAT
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

// Gives the next tighter level, used as the minimum for an operand that must bind more tightly
// than its operator. It relies on Precedence being numbered without gaps from loosest to tightest,
// and must not be called with the tightest level; binary() deals with division before it gets that
// far.
Precedence above(Precedence precedence)
{
    return static_cast<Precedence>(static_cast<int>(precedence) + 1);
}

// Division and || rank as operands because they are written as function calls, which need no
// parentheses around them.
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
    // The ranks follow the written text, not the Oracle operator. LIKE becomes an ORA_LIKE call
    // and so an operand, but its negation is written with NOT in front and ranks as NOT. NOT IN
    // and NOT BETWEEN keep their word inside and stay comparisons.
    return std::visit(
        [](const auto& node) {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, BinaryOp>) {
                return precedenceOf(node.op);
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                if (node.op == UnaryOperator::Plus)
                    return precedenceOf(*node.operand);
                return node.op == UnaryOperator::Not ? Precedence::Not : Precedence::Sign;
            } else if constexpr (
                std::is_same_v<
                    T,
                    InList> || std::is_same_v<T, InSubquery> || std::is_same_v<T, Between> || std::is_same_v<T, IsNull>) {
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

// A name goes unquoted when its characters allow it and SQLite does not know it as a keyword: NOME
// stays as it is, ORDER becomes "ORDER". The keyword check takes bytes and a length, hence the
// UTF-8 copy.
QString sqlIdentifier(const NamePart& part)
{
    const QByteArray utf8 = part.text.toUtf8();
    if (isPlainName(part.text) && sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) == 0)
        return part.text;
    return quotedName(part.text);
}

// Doubling the quote is the one escape SQLite strings have: it's becomes 'it''s'. A backslash
// stands for itself.
QString sqlString(const QString& value)
{
    QString text = value;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// A two-part name becomes one quoted identifier with the dot inside, "A.B". Written as A.B, SQLite
// would look for a table B in an attached database A.
QString sqlTableName(const DottedName& name)
{
    if (name.size() == 1)
        return sqlIdentifier(name.front());
    return quotedName(dottedText(name));
}

// Joins the parts with two underscores, since a dot cannot stand in the name of a SQLite function:
// PKG.PROC becomes PKG__PROC. The function must be known to SQLite under that joined name.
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
    : scope_(scope)
    , types_(types)
    , subqueries_(subqueries)
    , marks_(marks)
{}

WrittenSql SqlWriter::list(const ExprList& exprs) const
{
    std::vector<WrittenSql> items;
    items.reserve(exprs.size());
    for (const ExprPtr& expr : exprs)
        items.push_back(expression(*expr));
    return joinedList(std::move(items));
}

// The first item is parsed with nothing of the list below it; a later one has the finished list
// and the comma below it. SQLite folds the earlier items into one entry, so the offset is 2 for
// the second item and for the hundredth alike. No items give an empty text, as calls without
// arguments need.
WrittenSql SqlWriter::joinedList(std::vector<WrittenSql> items)
{
    WrittenSql joined;
    QStringList texts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        texts << items[i].sql;
        joined.depth.nest(i == 0 ? 0 : kListItemAfterFirst, items[i].depth);
    }
    joined.sql = texts.join(QStringLiteral(", "));
    return joined;
}

WrittenSql SqlWriter::orderBy(const std::vector<OrderItem>& items) const
{
    std::vector<WrittenSql> terms;
    for (const OrderItem& item : items) {
        WrittenSql term = expression(*item.expr);
        if (item.descending)
            term.sql += QStringLiteral(" DESC");
        // The place of NULLs is spelled out because the defaults differ: Oracle sorts them as the
        // largest values, SQLite as the smallest. Without NULLS in the source, A DESC becomes A
        // DESC NULLS FIRST and plain A becomes A NULLS LAST.
        term.sql +=
            item.nullsFirst.value_or(item.descending) ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        term.depth.read(0, SqliteDepth::flat(kOrderItemClosed, item.expr->where));
        terms.push_back(std::move(term));
    }
    return joinedList(std::move(terms));
}

// Inner sources come first, separated by commas, then the outer ones as LEFT JOINs in the order of
// plan.outer. The numbers in the plan are indexes into scope_.sources, and plan.on is looked up by
// that same index, not by the place in plan.outer.
WrittenFrom SqlWriter::from(const JoinPlan& plan) const
{
    // stl_prefix table dbnm as on_using, or stl_prefix ( select ) as on_using; an ON condition
    // follows stl_prefix table dbnm as ON, or stl_prefix ( select ) as ON.
    constexpr int kTableItem = 5;
    constexpr int kQueryItem = 2;
    constexpr int kQueryItemClosed = 6;
    constexpr int kTableCondition = 5;
    constexpr int kQueryCondition = 6;
    constexpr int kJoinKeywords = 3; // seltablist LEFT JOIN
    WrittenFrom written;
    const auto fromItem = [&written](const Source& source) {
        QString text;
        if (source.subquerySql.isEmpty()) {
            text = source.sqlTable;
            written.depth.read(0, SqliteDepth::flat(kTableItem, source.where));
        } else {
            text = u'(' + source.subquerySql + u')';
            written.depth.addFromQuery(kQueryItem, source.subqueryDepth);
            written.depth.read(0, SqliteDepth::flat(kQueryItemClosed, source.where));
        }
        if (!source.sqlRef.isEmpty() && source.sqlRef != source.sqlTable)
            text += QStringLiteral(" AS ") + source.sqlRef;
        return text;
    };

    QStringList inner;
    for (std::size_t index : plan.inner)
        inner << fromItem(scope_.sources[index]);
    written.sql = inner.join(QStringLiteral(", "));
    // Conditions marked with (+) belong in an ON clause, so they get a writer that lets the mark
    // through; this writer may be set to refuse it.
    const SqlWriter joinConditions(scope_, types_, subqueries_, OuterJoinMarks::Allowed);
    for (std::size_t index : plan.outer) {
        const Source& source = scope_.sources[index];
        written.depth.read(0, SqliteDepth::flat(kJoinKeywords, source.where));
        written.sql += QStringLiteral(" LEFT JOIN ") + fromItem(source) + QStringLiteral(" ON ");
        // Needs at least one condition per outer source: an empty list would leave nothing after
        // ON.
        const WrittenSql condition = joinConditions.conjunction(plan.on[index]);
        written.sql += condition.sql;
        // SQLite moves ON conditions into WHERE; their heights count there (joinedWhere).
        written.depth.read(source.subquerySql.isEmpty() ? kTableCondition : kQueryCondition, condition.depth);
        written.onConditions.push_back(condition.depth);
    }
    return written;
}

// The first part present, WHERE or else the first ON condition, is the base and costs no AND; the
// others add a level. WHERE with two ON conditions is raised twice, two ON conditions without
// WHERE once. With neither, an empty depth is returned.
SqliteDepth SqlWriter::joinedWhere(const SqliteDepth* where, const std::vector<SqliteDepth>& onConditions,
                                   SourcePosition position)
{
    // sqlite3ProcessJoin: WHERE AND on1 AND on2 ..., each AND one node more.
    std::optional<SqliteDepth> joined;
    if (where)
        joined = *where;
    for (const SqliteDepth& on : onConditions) {
        if (!joined) {
            joined = on;
            continue;
        }
        joined->nest(0, on);
        joined->raise(position);
    }
    return joined.value_or(SqliteDepth{});
}

// Function arguments, list items and CASE parts can be written with expression() as they are,
// because commas, keywords or parentheses bound them; operands of an operator go through operand()
// or comparand(), which add parentheses where needed. The final else serves ScalarSubquery and
// reads node.query, so a new node kind needs a branch of its own before it.
WrittenSql SqlWriter::expression(const Expr& expr) const
{
    return std::visit(
        [&](const auto& node) -> WrittenSql {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, NullLiteral>) {
                return leaf(QStringLiteral("NULL"), expr.where);
            } else if constexpr (std::is_same_v<T, NumberLiteral>) {
                // Oracle's .5 is written as 0.5.
                return leaf(node.text.startsWith(u'.') ? u'0' + node.text : node.text, expr.where);
            } else if constexpr (std::is_same_v<T, StringLiteral>) {
                return leaf(sqlString(node.value), expr.where);
            } else if constexpr (std::is_same_v<T, BindVariable>) {
                return leaf(u':' + node.name, expr.where);
            } else if constexpr (std::is_same_v<T, NameRef>) {
                return name(node, expr);
            } else if constexpr (std::is_same_v<T, FunctionCall>) {
                return call(node, expr);
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                if (node.op == UnaryOperator::Plus)
                    return expression(*node.operand);
                // The blank keeps "- -1" from reading as the comment "--".
                const bool minus = node.op == UnaryOperator::Minus;
                // The operand may bind as tightly as the sign or NOT itself: -(A + B) and NOT (A
                // OR B) keep their parentheses, NOT NOT A needs none.
                WrittenSql operandText = operand(*node.operand, minus ? Precedence::Sign : Precedence::Not);
                WrittenSql written{(minus ? QStringLiteral("- ") : QStringLiteral("NOT ")) + operandText.sql, {}};
                written.depth.nest(kSignOperand, operandText.depth);
                written.depth.raise(expr.where);
                return written;
            } else if constexpr (std::is_same_v<T, BinaryOp>) {
                return binary(expr);
            } else if constexpr (std::is_same_v<T, CaseExpr>) {
                return caseExpression(node, expr.where);
            } else if constexpr (std::is_same_v<T, InList>) {
                std::vector<WrittenSql> items;
                for (const ExprPtr& item : node.items) {
                    items.push_back(expression(*item));
                    // A one-item list becomes subject = +item, a level higher.
                    if (node.items.size() == 1)
                        items.back().depth.raise(item->where);
                }
                return inParentheses(comparand(*node.subject), node.negated, joinedList(std::move(items)), expr.where);
            } else if constexpr (std::is_same_v<T, InSubquery>) {
                // This writer's scope is passed as the enclosing one, so the nested query can
                // refer to columns of the outer query.
                const WrittenQuery& query = subqueries_.write(*node.query, &scope_);
                return inParentheses(comparand(*node.subject), node.negated, WrittenSql{query.sql, query.depth},
                                     expr.where);
            } else if constexpr (std::is_same_v<T, Between>) {
                // Comparisons, AND and OR inside the three parts get parentheses. A bare AND in
                // the low bound would be read as the one that belongs to BETWEEN.
                const WrittenSql subject = comparand(*node.subject);
                const WrittenSql low = comparand(*node.low);
                const WrittenSql high = comparand(*node.high);
                WrittenSql written{subject.sql
                                       + (node.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN "))
                                       + low.sql + QStringLiteral(" AND ") + high.sql,
                                   subject.depth};
                written.depth.nest(kBetweenLow, low.depth);
                written.depth.nest(kBetweenHigh, high.depth);
                written.depth.raise(expr.where);
                return written;
            } else if constexpr (std::is_same_v<T, Like>) {
                // SQLite's own LIKE ignores the case of ASCII letters; Oracle's does not.
                std::vector<WrittenSql> args{expression(*node.subject), expression(*node.pattern)};
                if (node.escape)
                    args.push_back(expression(*node.escape));
                WrittenSql like = callOf(QStringLiteral("ORA_LIKE"), std::move(args), expr.where);
                if (!node.negated)
                    return like;
                WrittenSql written{QStringLiteral("NOT ") + like.sql, {}};
                written.depth.nest(kSignOperand, like.depth);
                written.depth.raise(expr.where);
                return written;
            } else if constexpr (std::is_same_v<T, IsNull>) {
                WrittenSql written = comparand(*node.subject);
                written.sql += node.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL");
                written.depth.read(0, SqliteDepth::flat(node.negated ? kIsNotNull : kIsNull, expr.where));
                written.depth.raise(expr.where);
                return written;
            } else if constexpr (std::is_same_v<T, Exists>) {
                const WrittenQuery& query = subqueries_.write(*node.query, &scope_);
                WrittenSql written{QStringLiteral("EXISTS (") + query.sql + u')',
                                   SqliteDepth::flat(kExistsClosed, expr.where)};
                written.depth.nest(kExistsQuery, query.depth);
                written.depth.raise(expr.where);
                return written;
            } else {
                const WrittenQuery& query = subqueries_.write(*node.query, &scope_);
                WrittenSql written{u'(' + query.sql + u')', SqliteDepth::flat(kParenthesesClosed, expr.where)};
                written.depth.nest(kInParentheses, query.depth);
                written.depth.raise(expr.where);
                return written;
            }
        },
        expr.node);
}

WrittenSql SqlWriter::leaf(const QString& sql, SourcePosition where)
{
    WrittenSql written{sql, SqliteDepth::flat(kLeaf, where)};
    written.depth.raise(where);
    return written;
}

// The arguments are measured above the name, the parenthesis and the distinct entry; the finished
// call is measured with its closing parenthesis. The call is one expression node over its
// arguments, hence the single raise. An empty args gives NAME().
WrittenSql SqlWriter::callOf(const QString& function, std::vector<WrittenSql> args, SourcePosition where)
{
    const WrittenSql list = joinedList(std::move(args));
    WrittenSql written{function + u'(' + list.sql + u')', SqliteDepth::flat(kCallClosed, where)};
    written.depth.nest(kCallArguments, list.depth);
    written.depth.raise(where);
    return written;
}

WrittenSql SqlWriter::inParentheses(WrittenSql subject, bool negated, const WrittenSql& items, SourcePosition where)
{
    WrittenSql written{subject.sql + (negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + items.sql
                           + u')',
                       std::move(subject.depth)};
    written.depth.nest(kInItems, items.depth);
    written.depth.read(0, SqliteDepth::flat(kInClosed, where));
    written.depth.raise(where);
    return written;
}

WrittenSql SqlWriter::caseExpression(const CaseExpr& node, SourcePosition where) const
{
    WrittenSql subject;
    if (node.subject)
        subject = expression(*node.subject);
    std::vector<WrittenSql> whens;
    std::vector<WrittenSql> thens;
    for (const CaseWhen& when : node.whens) {
        whens.push_back(expression(*when.when));
        thens.push_back(expression(*when.then));
    }
    std::optional<WrittenSql> otherwise;
    if (node.otherwise)
        otherwise = expression(*node.otherwise);
    return caseOf(node.subject ? &subject : nullptr, whens, thens, otherwise ? &*otherwise : nullptr, where);
}

// whens and thens must have the same length, as thens is read with the index of whens. A null
// subject or otherwise leaves that part out of the text. Once a branch is read, SQLite holds it
// and those before it as one entry, so three branches are measured at 3, 4, 4 for WHEN and 5, 6, 6
// for THEN.
WrittenSql SqlWriter::caseOf(const WrittenSql* subject, const std::vector<WrittenSql>& whens,
                             const std::vector<WrittenSql>& thens, const WrittenSql* otherwise, SourcePosition where)
{
    WrittenSql written{QStringLiteral("CASE"), SqliteDepth::flat(kCaseClosed, where)};
    if (subject) {
        written.sql += u' ' + subject->sql;
        written.depth.nest(kCaseSubject, subject->depth);
    }
    for (std::size_t i = 0; i < whens.size(); ++i) {
        written.sql += QStringLiteral(" WHEN ") + whens[i].sql + QStringLiteral(" THEN ") + thens[i].sql;
        written.depth.nest(i == 0 ? kFirstWhen : kLaterWhen, whens[i].depth);
        written.depth.nest(i == 0 ? kFirstThen : kLaterThen, thens[i].depth);
    }
    if (otherwise) {
        written.sql += QStringLiteral(" ELSE ") + otherwise->sql;
        written.depth.nest(kElse, otherwise->depth);
    }
    written.sql += QStringLiteral(" END");
    written.depth.raise(where);
    return written;
}

// The resolver decides what a bare name is. SYSDATE, USER and host functions named without
// parentheses become calls with an empty argument list, since SQLite would read the bare word as a
// column. A column without a source is written unqualified.
WrittenSql SqlWriter::name(const NameRef& ref, const Expr& expr) const
{
    if (ref.outerJoinMark && marks_ == OuterJoinMarks::Refused)
        throw TranslateFailure(QStringLiteral("(+) outside a join condition of WHERE"), expr.where);
    const ResolvedName resolved = NameResolver(scope_).resolve(ref, expr.where);
    switch (resolved.kind) {
    case ResolvedName::Kind::Sysdate:
        return callOf(QStringLiteral("HOSTDB_SYSDATE"), {}, expr.where);
    case ResolvedName::Kind::User:
        return callOf(QStringLiteral("HOSTDB_USER"), {}, expr.where);
    case ResolvedName::Kind::Function:
        return callOf(hostFunctionName(ref.name, expr.where), {}, expr.where);
    case ResolvedName::Kind::Column:
        break;
    }
    const QString column = sqlIdentifier(resolved.column);
    if (!resolved.source)
        return leaf(column, expr.where);
    // nm . nm: an expression node over two names.
    WrittenSql written{resolved.source->sqlRef + u'.' + column, SqliteDepth::flat(kQualifiedName, expr.where)};
    written.depth.raise(expr.where);
    written.depth.raise(expr.where);
    return written;
}

WrittenSql SqlWriter::call(const FunctionCall& call, const Expr& expr) const
{
    // A builtin has a one-part name; PKG.NVL is looked up as a host function even though NVL alone
    // may be a builtin.
    const BuiltinFunction* builtin = call.name.size() == 1 ? BuiltinFunction::find(call.name.front().text) : nullptr;
    // Written on demand, because DECODE and NVL2 place their arguments themselves and would
    // otherwise have them written twice.
    const auto arguments = [&] {
        std::vector<WrittenSql> args;
        for (const ExprPtr& arg : call.args)
            args.push_back(expression(*arg));
        return args;
    };
    if (!builtin)
        return callOf(hostFunctionName(call.name, expr.where), arguments(), expr.where);

    switch (builtin->writing) {
    case BuiltinFunction::Writing::DecodeAsCase: {
        // DECODE finds NULL equal to NULL, as SQLite's IS does. The subject is written once and
        // its text repeated in each WHEN.
        const WrittenSql subject = comparand(*call.args[0]);
        std::vector<WrittenSql> whens;
        std::vector<WrittenSql> thens;
        std::size_t i = 1;
        // Takes search and result in pairs from the second argument on; one argument left over is
        // the default. DECODE(A, 1, 'x', 2, 'y', 'z') has six arguments: i runs 1, 3 and stops at
        // 5, giving CASE WHEN A IS 1 THEN 'x' WHEN A IS 2 THEN 'y' ELSE 'z' END. Without 'z', i
        // stops at 5 with nothing left, and no ELSE is written.
        for (; i + 1 < call.args.size(); i += 2) {
            whens.push_back(comparison(subject, QStringLiteral(" IS "), comparand(*call.args[i]), call.args[i]->where));
            thens.push_back(expression(*call.args[i + 1]));
        }
        std::optional<WrittenSql> otherwise;
        if (i < call.args.size())
            otherwise = expression(*call.args[i]);
        return caseOf(nullptr, whens, thens, otherwise ? &*otherwise : nullptr, expr.where);
    }
    case BuiltinFunction::Writing::Nvl2AsCase: {
        // NVL2(A, B, C) becomes CASE WHEN A IS NOT NULL THEN B ELSE C END. The three arguments
        // must be present when the call gets here.
        WrittenSql isNotNull = comparand(*call.args[0]);
        isNotNull.sql += QStringLiteral(" IS NOT NULL");
        isNotNull.depth.read(0, SqliteDepth::flat(kIsNotNull, expr.where));
        isNotNull.depth.raise(expr.where);
        const WrittenSql otherwise = expression(*call.args[2]);
        return caseOf(nullptr, {isNotNull}, {expression(*call.args[1])}, &otherwise, expr.where);
    }
    case BuiltinFunction::Writing::Call:
        break;
    }
    std::vector<WrittenSql> args = arguments();

    QString name = QLatin1String(builtin->sqliteName);
    WrittenSql written;
    if (call.starArgument) {
        written = WrittenSql{name + QStringLiteral("(*)"), SqliteDepth::flat(kCountStarClosed, expr.where)};
        written.depth.raise(expr.where);
    } else {
        // DISTINCT goes into the text of the first argument, so that callOf can stay unaware of
        // it. The depth needs no change, because kCallArguments already counts an entry for it.
        if (call.distinct && !args.empty())
            args.front().sql.prepend(QStringLiteral("DISTINCT "));
        written = callOf(name, std::move(args), expr.where);
    }
    if (call.over) {
        const WindowClause& window = *call.over;
        // Either part may be absent, and with neither the text is OVER (). ORDER BY starts at 12
        // entries behind a partition list and at 9 without one.
        QStringList parts;
        if (!window.partitionBy.empty()) {
            const WrittenSql partitions = list(window.partitionBy);
            parts << QStringLiteral("PARTITION BY ") + partitions.sql;
            written.depth.nest(kWindowPartitionBy, partitions.depth);
        }
        if (!window.orderBy.empty()) {
            const WrittenSql items = orderBy(window.orderBy);
            parts << QStringLiteral("ORDER BY ") + items.sql;
            written.depth.nest(window.partitionBy.empty() ? kWindowOrderBy : kWindowPartitionedOrderBy, items.depth);
        }
        written.sql += QStringLiteral(" OVER (") + parts.join(u' ') + u')';
        written.depth.read(0, SqliteDepth::flat(kWindowClosed, expr.where));
    }
    return written;
}

// Each || operand is one argument of ORA_CONCAT. Past SQLite's argument limit the arguments are
// grouped, each group an ORA_CONCAT of its own: as many levels as the number of digits of the
// operand count in base 100, and the same result, since ORA_CONCAT reads NULL as ''.
WrittenSql SqlWriter::concat(const Expr& expr) const
{
    std::vector<const Expr*> parts;
    flattenChain(expr, BinaryOperator::Concat, parts);
    std::vector<WrittenSql> texts;
    texts.reserve(parts.size());
    for (const Expr* part : parts)
        texts.push_back(expression(*part));
    // A round turns up to 100 neighbouring texts into one, keeping their order, until at most 100
    // are left for the outer call. 250 operands give groups of 100, 100 and 50 and one outer call
    // with 3 arguments; 10001 operands give 101 groups, so a second round follows. The last group
    // may hold a single text, so ORA_CONCAT has to accept one argument.
    while (texts.size() > static_cast<std::size_t>(kMaxConcatArguments)) {
        std::vector<WrittenSql> groups;
        for (std::size_t first = 0; first < texts.size(); first += kMaxConcatArguments) {
            const std::size_t end = std::min(texts.size(), first + kMaxConcatArguments);
            std::vector<WrittenSql> group(std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(first)),
                                          std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(end)));
            groups.push_back(callOf(QStringLiteral("ORA_CONCAT"), std::move(group), expr.where));
        }
        texts = std::move(groups);
    }
    return callOf(QStringLiteral("ORA_CONCAT"), std::move(texts), expr.where);
}

// Puts parentheses around an expression that binds more loosely than minimum. With minimum
// Multiplicative, A + B becomes (A + B) while A * B stays bare.
WrittenSql SqlWriter::operand(const Expr& expr, Precedence minimum) const
{
    const WrittenSql written = expression(expr);
    return precedenceOf(expr) < minimum ? parenthesized(written, expr.where) : written;
}

WrittenSql SqlWriter::parenthesized(const WrittenSql& inner, SourcePosition where)
{
    return WrittenSql{u'(' + inner.sql + u')', parenthesizedDepth(inner.depth, where)};
}

SqliteDepth SqlWriter::parenthesizedDepth(const SqliteDepth& inner, SourcePosition where)
{
    // ( expr ) makes no expression node of its own.
    SqliteDepth depth = inner;
    // The copy keeps the height of the inner expression; its stack use is counted anew, since the
    // opening parenthesis now lies below it.
    depth.stack = 0;
    depth.read(kInParentheses, inner);
    depth.read(0, SqliteDepth::flat(kParenthesesClosed, where));
    return depth;
}

// For the operands of IN, BETWEEN, IS NULL and the like. Another comparison gets parentheses, as
// in (A = B) IS NULL; arithmetic such as A + B needs none.
WrittenSql SqlWriter::comparand(const Expr& expr) const
{
    return operand(expr, above(Precedence::Comparison));
}

// Joins the sides as they are, so the caller must have put parentheses where they are needed, and
// op must carry its own blanks.
WrittenSql SqlWriter::comparison(const WrittenSql& left, const QString& op, const WrittenSql& right,
                                 SourcePosition where)
{
    WrittenSql written{left.sql + op + right.sql, left.depth};
    written.depth.nest(kRightOperand, right.depth);
    written.depth.raise(where);
    return written;
}

WrittenSql SqlWriter::conjunction(const std::vector<const Expr*>& conditions) const
{
    // A single condition is returned bare, with no parentheses even around an OR, because no AND
    // stands next to it.
    if (conditions.size() == 1)
        return expression(*conditions.front());
    // Left to right, as SQLite reads it: (a AND b) AND c.
    QStringList texts;
    SqliteDepth depth;
    for (const Expr* condition : conditions) {
        // The first condition may itself be an AND chain and stay bare, since reading from the
        // left gives the same tree; a later AND chain needs parentheses to stay one operand. An OR
        // gets them in either place: A OR B with C becomes (A OR B) AND C.
        const WrittenSql written = operand(*condition, texts.isEmpty() ? Precedence::And : above(Precedence::And));
        texts << written.sql;
        if (texts.size() == 1) {
            depth = written.depth;
            continue;
        }
        depth.nest(kRightOperand, written.depth);
        depth.raise(condition->where);
    }
    return WrittenSql{texts.join(QStringLiteral(" AND ")), depth};
}

// Parentheses go only where SQLite's precedence differs from the tree's shape: around a left
// operand that binds more loosely than its operator, and around a right operand that does not
// bind more tightly (a - (b - c)). A chain of one precedence therefore needs none and costs
// SQLite's parser no depth. / becomes ORA_DIV(left, right). Operator chains lean left, so the
// left spine is written in a loop, never a stack frame per operator; every opening "(" or
// "ORA_DIV(" stands before the leftmost operand.
WrittenSql SqlWriter::binary(const Expr& expr) const
{
    // Follows the left operands down to the first one that is no operator or is a ||. The spine
    // stays empty just when expr itself is a ||, which goes to concat(). Right operands are still
    // written by recursion.
    std::vector<const Expr*> spine; // outermost first
    const Expr* leftmost = &expr;
    while (const BinaryOp* op = std::get_if<BinaryOp>(&leftmost->node)) {
        if (op->op == BinaryOperator::Concat)
            break;
        spine.push_back(leftmost);
        leftmost = op->left.get();
    }
    if (spine.empty())
        return concat(expr);

    // Asked in both loops below, once to open the parenthesis and once to close it, so the two
    // answers must agree. Division is exempt because its left side is a function argument, bounded
    // by the call.
    const auto leftNeedsParentheses = [](const BinaryOp& op) {
        return op.op != BinaryOperator::Divide && precedenceOf(*op.left) < precedenceOf(op.op);
    };
    QString opening;
    for (const Expr* link : spine) {
        const BinaryOp& op = std::get<BinaryOp>(link->node);
        // Dates are stored as text; arithmetic on them would silently use the year alone.
        if (isArithmetic(op.op) && (types_.typeOf(*op.left) == u"DATE" || types_.typeOf(*op.right) == u"DATE"))
            throw TranslateFailure(QStringLiteral("date arithmetic is not supported"), link->where);
        if (op.op == BinaryOperator::Divide)
            opening += QStringLiteral("ORA_DIV(");
        else if (leftNeedsParentheses(op))
            opening += u'(';
    }
    WrittenSql written = expression(*leftmost);
    written.sql.prepend(opening);
    // Goes from the innermost operator outwards, closing what the first loop opened. For (A + B) *
    // C the spine is *, + and the opening is one parenthesis from *: the text grows from (A to (A
    // + B, then to (A + B) * C. A / B / C opens with ORA_DIV(ORA_DIV( and ends as
    // ORA_DIV(ORA_DIV(A, B), C).
    for (auto link = spine.rbegin(); link != spine.rend(); ++link) {
        const BinaryOp& op = std::get<BinaryOp>((*link)->node);
        const SourcePosition where = (*link)->where;
        if (op.op == BinaryOperator::Divide) {
            const WrittenSql right = expression(*op.right);
            written.sql += QLatin1String(infixSymbol(op.op)) + right.sql + u')';
            // What has been written so far becomes the first argument, so its depth is placed
            // inside a fresh call instead of being extended. The right side lies above the call's
            // 3 entries plus the first argument and the comma, at 5.
            SqliteDepth depth = SqliteDepth::flat(kCallClosed, where);
            depth.nest(kCallArguments, written.depth);
            depth.nest(kCallArguments + kListItemAfterFirst, right.depth);
            depth.raise(where);
            written.depth = depth;
            continue;
        }
        if (leftNeedsParentheses(op)) {
            written.sql += u')';
            written.depth = parenthesizedDepth(written.depth, where);
        }
        // An operand of the same precedence is put in parentheses here, so A - (B - C) keeps its
        // meaning and A + (B + C) its shape. A - B * C stays bare, as * binds more tightly.
        const WrittenSql right = operand(*op.right, above(precedenceOf(op.op)));
        written.sql += QLatin1String(infixSymbol(op.op)) + right.sql;
        written.depth.nest(kRightOperand, right.depth);
        written.depth.raise(where);
    }
    return written;
}

} // namespace hostdb::oracle
