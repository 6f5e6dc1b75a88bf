#include "hostdb/translator/Emitter.h"

#include "hostdb/translator/BuiltinFunction.h"
#include "hostdb/translator/TranslateFailure.h"
#include "hostdb/translator/Translator.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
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

QString quoted(const QString& name)
{
    QString text = name;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// Plain upper-case names go out bare; SQLite keywords (CURRENT_DATE, ...) and anything
// else go out quoted.
QString sqlIdentifier(const NamePart& part)
{
    const QByteArray utf8 = part.text.toUtf8();
    if (isPlainName(part.text) && sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) == 0)
        return part.text;
    return quoted(part.text);
}

QString sqlString(const QString& value)
{
    QString text = value;
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

QString dotted(const DottedName& name)
{
    QStringList parts;
    for (const NamePart& part : name)
        parts << part.text;
    return parts.join(u'.');
}

// SCHEMA.TABLE is one SQLite table whose name holds the dot.
QString sqlTableName(const DottedName& name)
{
    if (name.size() == 1)
        return sqlIdentifier(name.front());
    return quoted(dotted(name));
}

template <typename Visit>
void forEachChild(const Expr& expr, Visit&& visit)
{
    std::visit(
        [&](const auto& node) {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, FunctionCall>) {
                for (const ExprPtr& arg : node.args)
                    visit(*arg);
                if (node.over) {
                    for (const ExprPtr& part : node.over->partitionBy)
                        visit(*part);
                    for (const OrderItem& item : node.over->orderBy)
                        visit(*item.expr);
                }
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                visit(*node.operand);
            } else if constexpr (std::is_same_v<T, BinaryOp>) {
                visit(*node.left);
                visit(*node.right);
            } else if constexpr (std::is_same_v<T, CaseExpr>) {
                if (node.subject)
                    visit(*node.subject);
                for (const CaseWhen& when : node.whens) {
                    visit(*when.when);
                    visit(*when.then);
                }
                if (node.otherwise)
                    visit(*node.otherwise);
            } else if constexpr (std::is_same_v<T, InList>) {
                visit(*node.subject);
                for (const ExprPtr& item : node.items)
                    visit(*item);
            } else if constexpr (std::is_same_v<T, InSubquery>) {
                visit(*node.subject);
            } else if constexpr (std::is_same_v<T, Between>) {
                visit(*node.subject);
                visit(*node.low);
                visit(*node.high);
            } else if constexpr (std::is_same_v<T, Like>) {
                visit(*node.subject);
                visit(*node.pattern);
                if (node.escape)
                    visit(*node.escape);
            } else if constexpr (std::is_same_v<T, IsNull>) {
                visit(*node.subject);
            }
        },
        expr.node);
}

// The operands of a chain of one operator, in written order. Chains lean left (a AND b AND c
// is ((a AND b) AND c)), so the left spine is followed in a loop: a chain of thousands of terms
// must not cost a stack frame per operator. A right operand is a chain of its own only when it
// was written in parentheses, which the parser's nesting limit bounds.
void flattenChain(const Expr& expr, BinaryOperator op, std::vector<const Expr*>& operands)
{
    std::vector<const Expr*> rights;
    const Expr* node = &expr;
    for (const BinaryOp* binary = std::get_if<BinaryOp>(&node->node); binary && binary->op == op;
         binary = std::get_if<BinaryOp>(&node->node)) {
        rights.push_back(binary->right.get());
        node = binary->left.get();
    }
    operands.push_back(node);
    for (auto right = rights.rbegin(); right != rights.rend(); ++right)
        flattenChain(**right, op, operands);
}

// Visits `root` and everything under it in written order with a stack of its own, for the same
// reason. `visit(expr, state)` returns the state the node's children are visited with.
template <typename State, typename Visit>
void walk(const Expr& root, State rootState, Visit&& visit)
{
    std::vector<std::pair<const Expr*, State>> pending{{&root, rootState}};
    while (!pending.empty()) {
        const auto [expr, state] = pending.back();
        pending.pop_back();
        const State childState = visit(*expr, state);
        const std::size_t firstChild = pending.size();
        forEachChild(*expr, [&](const Expr& child) { pending.emplace_back(&child, childState); });
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
}

struct MarkedColumn {
    const NameRef* ref;
    SourcePosition where;
};

// Oracle forbids (+) in an operand of OR or IN (ORA-01719).
void collectMarks(const Expr& condition, std::vector<MarkedColumn>& marks)
{
    walk(condition, false, [&](const Expr& expr, bool underOrOrIn) {
        if (const auto* ref = std::get_if<NameRef>(&expr.node)) {
            if (ref->outerJoinMark) {
                if (underOrOrIn)
                    throw TranslateFailure(QStringLiteral("(+) in an operand of OR or IN"), expr.where);
                marks.push_back({ref, expr.where});
            }
        }
        const auto* binary = std::get_if<BinaryOp>(&expr.node);
        return underOrOrIn || (binary && binary->op == BinaryOperator::Or)
               || std::holds_alternative<InList>(expr.node);
    });
}

void collectNameRefs(const Expr& condition, std::vector<std::pair<const NameRef*, SourcePosition>>& refs)
{
    walk(condition, 0, [&](const Expr& expr, int) {
        if (const auto* ref = std::get_if<NameRef>(&expr.node))
            refs.emplace_back(ref, expr.where);
        return 0;
    });
}

// The declared type without its size: what MAX and MIN of a column return.
QString baseType(const QString& hint)
{
    if (hint.startsWith(u':'))
        return {};
    const qsizetype paren = hint.indexOf(u'(');
    return paren < 0 ? hint : hint.left(paren);
}

} // namespace

struct Emitter::JoinPlan {
    std::vector<const Expr*> where;               // conjuncts that stay in WHERE
    std::vector<std::size_t> inner;               // comma-joined sources, in FROM order
    std::vector<std::size_t> outer;               // LEFT JOINed sources, in join order
    std::vector<std::vector<const Expr*>> on;     // ON conjuncts per source
    bool reordered = false;
};

Emitter::Emitter(const Catalog* catalog) : catalog_(catalog) {}

dac::Translation Emitter::emit(const Statement& statement)
{
    dac::Translation translation;
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, SelectStatement>)
                translation.sql = emitSelect(s, translation.columnTypes);
            else if constexpr (std::is_same_v<T, InsertStatement>)
                translation.sql = emitInsert(s);
            else if constexpr (std::is_same_v<T, DeleteStatement>)
                translation.sql = emitDelete(s);
            else if constexpr (std::is_same_v<T, UpdateStatement>)
                translation.sql = emitUpdate(s);
            else if constexpr (std::is_same_v<T, BlockStatement>)
                translation.sql = emitBlockStatement(s);
            else
                translation.sql = emitSetRole(s);
        },
        statement);
    return translation;
}

// ---- statements -------------------------------------------------------------------------------

QString Emitter::emitSelect(const SelectStatement& statement, QStringList& columnTypes)
{
    Shape shape;
    QString sql = emitQuery(*statement.query, nullptr, &shape);
    for (const OutputColumn& column : shape.columns)
        columnTypes << column.hint;
    return sql;
}

QString Emitter::emitInsert(const InsertStatement& statement)
{
    QString sql = QStringLiteral("INSERT INTO ") + sqlTableName(statement.table);
    if (!statement.columns.empty()) {
        QStringList columns;
        for (const NamePart& column : statement.columns)
            columns << sqlIdentifier(column);
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
    }
    if (statement.query) {
        Shape shape;
        sql += u' ' + emitQuery(*statement.query, nullptr, &shape);
        if (!statement.columns.empty() && shape.complete && shape.columns.size() != statement.columns.size()) {
            throw TranslateFailure(QStringLiteral("INSERT names %1 columns but its SELECT gives %2")
                                       .arg(statement.columns.size())
                                       .arg(shape.columns.size()),
                                   statement.where);
        }
    } else {
        const Scope none;
        sql += QStringLiteral(" VALUES ") + u'(' + emitArgs(statement.values, none) + u')';
    }
    return sql;
}

QString Emitter::emitDelete(const DeleteStatement& statement)
{
    Scope scope;
    scope.sources.push_back(makeSource(statement.target, nullptr));
    const Source& target = scope.sources.front();
    QString sql = QStringLiteral("DELETE FROM ") + target.sqlTable;
    if (!target.alias.isEmpty())
        sql += QStringLiteral(" AS ") + target.sqlRef;
    if (statement.where)
        sql += QStringLiteral(" WHERE ") + emitExpr(*statement.where, scope);
    return sql;
}

QString Emitter::emitUpdate(const UpdateStatement& statement)
{
    Scope scope;
    scope.sources.push_back(makeSource(statement.target, nullptr));
    const Source& target = scope.sources.front();
    QString sql = QStringLiteral("UPDATE ") + target.sqlTable;
    if (!target.alias.isEmpty())
        sql += QStringLiteral(" AS ") + target.sqlRef;

    QStringList assignments;
    for (const Assignment& assignment : statement.assignments) {
        const DottedName& column = assignment.column;
        if (column.size() > 1) {
            const DottedName qualifier(column.begin(), column.end() - 1);
            const Scope* owner = nullptr;
            if (findSource(scope, qualifier, &owner, assignment.value->where) != &target) {
                throw TranslateFailure(QStringLiteral("SET names a column of %1, which is not the updated table")
                                           .arg(dotted(qualifier)),
                                       assignment.value->where);
            }
        }
        assignments << sqlIdentifier(column.back()) + QStringLiteral(" = ") + emitExpr(*assignment.value, scope);
    }
    sql += QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "));
    if (statement.where)
        sql += QStringLiteral(" WHERE ") + emitExpr(*statement.where, scope);
    return sql;
}

QString Emitter::emitBlockStatement(const BlockStatement& statement)
{
    const Scope none;
    QStringList calls;
    for (std::size_t i = 0; i < statement.calls.size(); ++i) {
        const FunctionCall& call = statement.calls[i];
        calls << hostFunctionName(call.name, statement.positions[i]) + u'(' + emitArgs(call.args, none) + u')';
    }
    return QStringLiteral("SELECT ") + calls.join(QStringLiteral(", "));
}

QString Emitter::emitSetRole(const SetRoleStatement& statement)
{
    const QString password = statement.password.isNull() ? QStringLiteral("NULL") : sqlString(statement.password);
    return QStringLiteral("SELECT HOSTDB_SET_ROLE(") + sqlString(statement.role) + QStringLiteral(", ") + password
           + u')';
}

// ---- queries ----------------------------------------------------------------------------------

// A subquery is written for its text and again for its type (a scalar subquery's hint, a
// FROM item's columns); nested ones would double the work at every level. Its text depends on
// nothing but the tree, so each is written once.
QString Emitter::emitQuery(const Query& query, const Scope* outer, Shape* shape)
{
    auto known = emittedQueries_.find(&query);
    if (known == emittedQueries_.end()) {
        EmittedQuery emitted;
        emitted.sql = emitQueryOnce(query, outer, &emitted.shape);
        known = emittedQueries_.emplace(&query, std::move(emitted)).first;
    }
    if (shape)
        *shape = known->second.shape;
    return known->second.sql;
}

QString Emitter::emitQueryOnce(const Query& query, const Scope* outer, Shape* shape)
{
    if (query.blocks.size() == 1)
        return emitBlock(query.blocks.front(), outer, shape, &query.orderBy);

    QString sql = emitBlock(query.blocks.front(), outer, shape, nullptr);
    for (std::size_t i = 1; i < query.blocks.size(); ++i) {
        Shape member;
        sql += query.operators[i - 1] == SetOperator::UnionAll ? QStringLiteral(" UNION ALL ")
                                                               : QStringLiteral(" UNION ");
        sql += emitBlock(query.blocks[i], outer, &member, nullptr);
        // A NULL in the first member says nothing of the column's type; a later member may.
        if (shape) {
            for (std::size_t c = 0; c < shape->columns.size() && c < member.columns.size(); ++c) {
                if (shape->columns[c].hint.isEmpty())
                    shape->columns[c].hint = member.columns[c].hint;
            }
        }
    }
    if (!query.orderBy.empty()) {
        const Scope resultColumns;
        sql += QStringLiteral(" ORDER BY ") + emitOrderBy(query.orderBy, resultColumns);
    }
    return sql;
}

QString Emitter::emitBlock(const QueryBlock& block, const Scope* outer, Shape* shape,
                           const std::vector<OrderItem>* orderBy)
{
    const bool marksAllowedOutside = outerJoinMarksAllowed_;
    outerJoinMarksAllowed_ = false;

    Scope scope;
    scope.parent = outer;
    scope.sources.reserve(block.from.size());
    for (const TableRef& ref : block.from)
        scope.sources.push_back(makeSource(ref, outer));
    const JoinPlan plan = planOuterJoins(block, scope);

    Shape local;
    Shape& out = shape ? *shape : local;
    QStringList items;
    for (const SelectItem& item : block.items) {
        if (item.star) {
            emitStar(item, scope, plan.reordered, items, out);
            continue;
        }
        QString name = item.expressionName;
        if (item.alias) {
            name = item.alias->text;
        } else if (const auto* ref = std::get_if<NameRef>(&item.expr->node)) {
            const Resolved resolved = resolve(*ref, scope, item.expr->where);
            if (resolved.kind == Resolved::Kind::Column)
                name = resolved.column.text;
        }
        items << emitExpr(*item.expr, scope) + QStringLiteral(" AS ") + quoted(name);
        if (out.complete)
            out.columns.push_back({name, hintOf(*item.expr, scope)});
    }

    QString sql = block.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    sql += items.join(QStringLiteral(", "));
    const QString from = emitFrom(scope, plan);
    if (!from.isEmpty())
        sql += QStringLiteral(" FROM ") + from;
    if (!plan.where.empty()) {
        QStringList conditions;
        for (const Expr* condition : plan.where)
            conditions << emitExpr(*condition, scope);
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    if (!block.groupBy.empty()) {
        for (const ExprPtr& group : block.groupBy) {
            if (std::holds_alternative<NumberLiteral>(group->node)) {
                // SQLite would read it as a column position.
                throw TranslateFailure(QStringLiteral("GROUP BY a number is not supported"), group->where);
            }
        }
        sql += QStringLiteral(" GROUP BY ") + emitArgs(block.groupBy, scope);
    }
    if (block.having)
        sql += QStringLiteral(" HAVING ") + emitExpr(*block.having, scope);
    if (orderBy && !orderBy->empty())
        sql += QStringLiteral(" ORDER BY ") + emitOrderBy(*orderBy, scope);

    outerJoinMarksAllowed_ = marksAllowedOutside;
    return sql;
}

Emitter::Source Emitter::makeSource(const TableRef& ref, const Scope* outer)
{
    Source source;
    source.where = ref.where;
    if (!ref.table.empty()) {
        source.tableName = dotted(ref.table);
        source.shortName = ref.table.back().text;
        source.sqlTable = sqlTableName(ref.table);
        source.dual = source.tableName == u"DUAL" || source.tableName == u"SYS.DUAL";
        source.sqlRef = source.sqlTable;
    } else {
        source.subquerySql = emitQuery(*ref.subquery, outer, &source.shape);
    }
    if (ref.alias) {
        source.alias = ref.alias->text;
        source.sqlRef = sqlIdentifier(*ref.alias);
    }
    return source;
}

// Each condition that carries (+) on the columns of one table moves to the ON clause of a
// LEFT JOIN of that table, appended after the comma-joined tables.
Emitter::JoinPlan Emitter::planOuterJoins(const QueryBlock& block, const Scope& scope)
{
    JoinPlan plan;
    const std::size_t count = scope.sources.size();
    plan.on.resize(count);

    std::vector<const Expr*> conjuncts;
    if (block.where)
        flattenChain(*block.where, BinaryOperator::And, conjuncts);
    for (const Expr* conjunct : conjuncts) {
        std::vector<MarkedColumn> marks;
        collectMarks(*conjunct, marks);
        if (marks.empty()) {
            plan.where.push_back(conjunct);
            continue;
        }
        std::optional<std::size_t> target;
        for (const MarkedColumn& mark : marks) {
            if (mark.ref->name.size() < 2) {
                throw TranslateFailure(QStringLiteral("(+) on a column written without its table or alias"),
                                       mark.where);
            }
            const DottedName qualifier(mark.ref->name.begin(), mark.ref->name.end() - 1);
            const Scope* owner = nullptr;
            const Source* source = findSource(scope, qualifier, &owner, mark.where);
            if (!source || owner != &scope) {
                throw TranslateFailure(
                    QStringLiteral("(+) on %1, which is no table of this FROM clause").arg(dotted(qualifier)),
                    mark.where);
            }
            const auto index = static_cast<std::size_t>(source - scope.sources.data());
            if (target && *target != index) {
                throw TranslateFailure(QStringLiteral("(+) on two different tables in one condition"),
                                       mark.where);
            }
            target = index;
        }
        plan.on[*target].push_back(conjunct);
    }

    std::vector<std::set<std::size_t>> dependsOn(count);
    for (std::size_t index = 0; index < count; ++index) {
        for (const Expr* condition : plan.on[index]) {
            std::vector<std::pair<const NameRef*, SourcePosition>> refs;
            collectNameRefs(*condition, refs);
            for (const auto& [ref, where] : refs) {
                if (ref->name.size() < 2)
                    continue;
                const DottedName qualifier(ref->name.begin(), ref->name.end() - 1);
                const Scope* owner = nullptr;
                const Source* source = findSource(scope, qualifier, &owner, where);
                if (!source || owner != &scope)
                    continue;
                const auto other = static_cast<std::size_t>(source - scope.sources.data());
                if (other != index && !plan.on[other].empty())
                    dependsOn[index].insert(other);
            }
        }
    }

    std::vector<std::size_t> pending;
    for (std::size_t index = 0; index < count; ++index) {
        if (scope.sources[index].dual)
            continue;
        if (plan.on[index].empty())
            plan.inner.push_back(index);
        else
            pending.push_back(index);
    }
    std::set<std::size_t> placed;
    while (!pending.empty()) {
        auto ready = pending.begin();
        while (ready != pending.end()) {
            bool dependenciesPlaced = true;
            for (std::size_t dependency : dependsOn[*ready])
                dependenciesPlaced = dependenciesPlaced && placed.count(dependency) > 0;
            if (dependenciesPlaced)
                break;
            ++ready;
        }
        if (ready == pending.end()) {
            throw TranslateFailure(QStringLiteral("(+) conditions that join tables to each other in a circle"),
                                   scope.sources[pending.front()].where);
        }
        placed.insert(*ready);
        plan.outer.push_back(*ready);
        pending.erase(ready);
    }
    if (plan.inner.empty() && !plan.outer.empty()) {
        throw TranslateFailure(QStringLiteral("(+) on every table of the FROM clause"),
                               scope.sources[plan.outer.front()].where);
    }

    std::vector<std::size_t> order = plan.inner;
    order.insert(order.end(), plan.outer.begin(), plan.outer.end());
    plan.reordered = !std::is_sorted(order.begin(), order.end());
    return plan;
}

QString Emitter::emitFrom(const Scope& scope, const JoinPlan& plan)
{
    const auto fromItem = [](const Source& source) {
        QString text = source.subquerySql.isEmpty() ? source.sqlTable : u'(' + source.subquerySql + u')';
        if (!source.sqlRef.isEmpty() && source.sqlRef != source.sqlTable)
            text += QStringLiteral(" AS ") + source.sqlRef;
        return text;
    };

    QStringList inner;
    for (std::size_t index : plan.inner)
        inner << fromItem(scope.sources[index]);
    QString sql = inner.join(QStringLiteral(", "));
    for (std::size_t index : plan.outer) {
        QStringList conditions;
        outerJoinMarksAllowed_ = true;
        for (const Expr* condition : plan.on[index])
            conditions << emitExpr(*condition, scope);
        outerJoinMarksAllowed_ = false;
        sql += QStringLiteral(" LEFT JOIN ") + fromItem(scope.sources[index]) + QStringLiteral(" ON ")
               + conditions.join(QStringLiteral(" AND "));
    }
    return sql;
}

// A * keeps Oracle's column order: when LEFT JOINs moved tables to the end, it is spelled out
// as one alias.* per table in the order the FROM clause names them.
void Emitter::emitStar(const SelectItem& item, Scope& scope, bool reordered, QStringList& out, Shape& shape)
{
    const auto addShape = [&shape](const Source& source) {
        if (!shape.complete)
            return;
        if (!source.tableName.isEmpty()) {
            shape.complete = false;
            return;
        }
        shape.columns.insert(shape.columns.end(), source.shape.columns.begin(), source.shape.columns.end());
        shape.complete = source.shape.complete;
    };

    if (!item.starSource.empty()) {
        const Scope* owner = nullptr;
        const Source* source = findSource(scope, item.starSource, &owner, item.where);
        if (!source || owner != &scope) {
            throw TranslateFailure(QStringLiteral("%1.* names no table of this FROM clause").arg(dotted(item.starSource)),
                                   item.where);
        }
        out << source->sqlRef + QStringLiteral(".*");
        addShape(*source);
        return;
    }

    bool any = false;
    for (std::size_t index = 0; index < scope.sources.size(); ++index) {
        Source& source = scope.sources[index];
        if (source.dual)
            continue;
        any = true;
        if (reordered) {
            if (source.sqlRef.isEmpty())
                source.sqlRef = quoted(QStringLiteral("SUBQUERY#%1").arg(index + 1));
            out << source.sqlRef + QStringLiteral(".*");
        }
        addShape(source);
    }
    if (!any)
        throw TranslateFailure(QStringLiteral("SELECT * FROM DUAL is not supported"), item.where);
    if (!reordered)
        out << QStringLiteral("*");
}

// Oracle sorts nulls after every value ascending and before every value descending.
QString Emitter::emitOrderBy(const std::vector<OrderItem>& items, const Scope& scope)
{
    QStringList terms;
    for (const OrderItem& item : items) {
        QString term = emitExpr(*item.expr, scope);
        if (item.descending)
            term += QStringLiteral(" DESC");
        term += item.nullsFirst.value_or(item.descending) ? QStringLiteral(" NULLS FIRST")
                                                          : QStringLiteral(" NULLS LAST");
        terms << term;
    }
    return terms.join(QStringLiteral(", "));
}

// ---- names ------------------------------------------------------------------------------------

const Emitter::Source* Emitter::findSource(const Scope& scope, const DottedName& qualifier, const Scope** owner,
                                           SourcePosition where) const
{
    const QString full = dotted(qualifier);
    for (const Scope* level = &scope; level; level = level->parent) {
        const Source* found = nullptr;
        for (const Source& source : level->sources) {
            if (source.dual)
                continue;
            bool match = false;
            if (!source.alias.isEmpty())
                match = qualifier.size() == 1 && qualifier.front().text == source.alias;
            else if (!source.tableName.isEmpty())
                match = full == source.tableName || (qualifier.size() == 1 && full == source.shortName);
            if (!match)
                continue;
            if (found)
                throw TranslateFailure(QStringLiteral("%1 names two tables of one FROM clause").arg(full), where);
            found = &source;
        }
        if (found) {
            *owner = level;
            return found;
        }
    }
    return nullptr;
}

// A dotted name whose first parts name no table in scope is a host function written without
// parentheses (DUVRA.PKG_DUVRA.Get_Empresa).
Emitter::Resolved Emitter::resolve(const NameRef& ref, const Scope& scope, SourcePosition where) const
{
    Resolved resolved;
    const DottedName& name = ref.name;
    if (name.size() == 1) {
        const NamePart& part = name.front();
        if (!part.quoted && part.text == u"SYSDATE")
            resolved.kind = Resolved::Kind::Sysdate;
        else if (!part.quoted && part.text == u"USER")
            resolved.kind = Resolved::Kind::User;
        resolved.column = part;
        return resolved;
    }
    const DottedName qualifier(name.begin(), name.end() - 1);
    const Scope* owner = nullptr;
    if (const Source* source = findSource(scope, qualifier, &owner, where)) {
        resolved.source = source;
        resolved.scope = owner;
        resolved.column = name.back();
        return resolved;
    }
    resolved.kind = Resolved::Kind::Function;
    return resolved;
}

QString Emitter::hostFunctionName(const DottedName& name, SourcePosition where) const
{
    const auto usable = [](const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
            const bool digitOrDollar = (c >= u'0' && c <= u'9') || c == u'$';
            if (!letter && !(digitOrDollar && i > 0))
                return false;
        }
        return !text.isEmpty();
    };
    QStringList parts;
    for (const NamePart& part : name) {
        if (!usable(part.text)) {
            throw TranslateFailure(QStringLiteral("procedure or function name %1 is not supported (SQLite function "
                                                  "names take letters, digits, _ and $ only)")
                                       .arg(dotted(name)),
                                   where);
        }
        parts << part.text;
    }
    return parts.join(QStringLiteral("__"));
}

// ---- expressions ------------------------------------------------------------------------------

QString Emitter::emitArgs(const ExprList& args, const Scope& scope)
{
    QStringList texts;
    for (const ExprPtr& arg : args)
        texts << emitExpr(*arg, scope);
    return texts.join(QStringLiteral(", "));
}

QString Emitter::emitExpr(const Expr& expr, const Scope& scope)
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
                if (node.outerJoinMark && !outerJoinMarksAllowed_)
                    throw TranslateFailure(QStringLiteral("(+) outside a join condition of WHERE"), expr.where);
                const Resolved resolved = resolve(node, scope, expr.where);
                switch (resolved.kind) {
                case Resolved::Kind::Sysdate:
                    return QStringLiteral("HOSTDB_SYSDATE()");
                case Resolved::Kind::User:
                    return QStringLiteral("HOSTDB_USER()");
                case Resolved::Kind::Function:
                    return hostFunctionName(node.name, expr.where) + QStringLiteral("()");
                case Resolved::Kind::Column:
                    break;
                }
                const QString column = sqlIdentifier(resolved.column);
                return resolved.source ? resolved.source->sqlRef + u'.' + column : column;
            } else if constexpr (std::is_same_v<T, FunctionCall>) {
                return emitFunction(node, expr, scope);
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                const QString operand = emitExpr(*node.operand, scope);
                if (node.op == UnaryOperator::Not)
                    return QStringLiteral("(NOT ") + operand + u')';
                if (node.op == UnaryOperator::Minus)
                    return QStringLiteral("(- ") + operand + u')';
                return operand;
            } else if constexpr (std::is_same_v<T, BinaryOp>) {
                return emitBinary(expr, scope);
            } else if constexpr (std::is_same_v<T, CaseExpr>) {
                QString sql = QStringLiteral("CASE");
                if (node.subject)
                    sql += u' ' + emitExpr(*node.subject, scope);
                for (const CaseWhen& when : node.whens) {
                    sql += QStringLiteral(" WHEN ") + emitExpr(*when.when, scope) + QStringLiteral(" THEN ")
                           + emitExpr(*when.then, scope);
                }
                if (node.otherwise)
                    sql += QStringLiteral(" ELSE ") + emitExpr(*node.otherwise, scope);
                return sql + QStringLiteral(" END");
            } else if constexpr (std::is_same_v<T, InList>) {
                return u'(' + emitExpr(*node.subject, scope) + (node.negated ? QStringLiteral(" NOT IN (")
                                                                             : QStringLiteral(" IN ("))
                       + emitArgs(node.items, scope) + QStringLiteral("))");
            } else if constexpr (std::is_same_v<T, InSubquery>) {
                return u'(' + emitExpr(*node.subject, scope) + (node.negated ? QStringLiteral(" NOT IN (")
                                                                             : QStringLiteral(" IN ("))
                       + emitQuery(*node.query, &scope, nullptr) + QStringLiteral("))");
            } else if constexpr (std::is_same_v<T, Between>) {
                return u'(' + emitExpr(*node.subject, scope)
                       + (node.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN "))
                       + emitExpr(*node.low, scope) + QStringLiteral(" AND ") + emitExpr(*node.high, scope) + u')';
            } else if constexpr (std::is_same_v<T, Like>) {
                // SQLite's own LIKE ignores the case of ASCII letters; Oracle's does not.
                QString call = QStringLiteral("ORA_LIKE(") + emitExpr(*node.subject, scope) + QStringLiteral(", ")
                               + emitExpr(*node.pattern, scope);
                if (node.escape)
                    call += QStringLiteral(", ") + emitExpr(*node.escape, scope);
                call += u')';
                return node.negated ? QStringLiteral("(NOT ") + call + u')' : call;
            } else if constexpr (std::is_same_v<T, IsNull>) {
                return u'(' + emitExpr(*node.subject, scope)
                       + (node.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
            } else if constexpr (std::is_same_v<T, Exists>) {
                return QStringLiteral("EXISTS (") + emitQuery(*node.query, &scope, nullptr) + u')';
            } else {
                return u'(' + emitQuery(*node.query, &scope, nullptr) + u')';
            }
        },
        expr.node);
}

namespace {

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
        return ", ";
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

} // namespace

QString Emitter::emitConcat(const Expr& expr, const Scope& scope)
{
    std::vector<const Expr*> parts;
    flattenChain(expr, BinaryOperator::Concat, parts);
    QStringList texts;
    for (const Expr* part : parts)
        texts << emitExpr(*part, scope);
    while (texts.size() > kMaxConcatArguments) {
        const QString head = QStringLiteral("ORA_CONCAT(") + texts.mid(0, kMaxConcatArguments).join(QStringLiteral(", ")) + u')';
        texts = QStringList{head} + texts.mid(kMaxConcatArguments);
    }
    return QStringLiteral("ORA_CONCAT(") + texts.join(QStringLiteral(", ")) + u')';
}

// Every operator but || becomes "(left op right)" (ORA_DIV(left, right) for /). Operator
// chains lean left, so the left spine is written in a loop, never a stack frame per operator.
QString Emitter::emitBinary(const Expr& expr, const Scope& scope)
{
    std::vector<const Expr*> spine;  // outermost first
    const Expr* leftmost = &expr;
    while (const BinaryOp* binary = std::get_if<BinaryOp>(&leftmost->node)) {
        if (binary->op == BinaryOperator::Concat)
            break;
        spine.push_back(leftmost);
        leftmost = binary->left.get();
    }
    if (spine.empty())
        return emitConcat(expr, scope);

    QString sql;
    for (const Expr* link : spine) {
        const BinaryOp& op = std::get<BinaryOp>(link->node);
        // Dates are stored as text; arithmetic on them would silently use the year alone.
        if (isArithmetic(op.op) && (hintOf(*op.left, scope) == u"DATE" || hintOf(*op.right, scope) == u"DATE"))
            throw TranslateFailure(QStringLiteral("date arithmetic is not supported"), link->where);
        sql += op.op == BinaryOperator::Divide ? QStringLiteral("ORA_DIV(") : QStringLiteral("(");
    }
    sql += emitExpr(*leftmost, scope);
    for (auto link = spine.rbegin(); link != spine.rend(); ++link) {
        const BinaryOp& op = std::get<BinaryOp>((*link)->node);
        sql += QLatin1String(infixSymbol(op.op)) + emitExpr(*op.right, scope) + u')';
    }
    return sql;
}

QString Emitter::emitFunction(const FunctionCall& call, const Expr& expr, const Scope& scope)
{
    const BuiltinFunction* builtin = call.name.size() == 1 ? BuiltinFunction::find(call.name.front().text) : nullptr;
    if (!builtin)
        return hostFunctionName(call.name, expr.where) + u'(' + emitArgs(call.args, scope) + u')';

    const QLatin1String name(builtin->name);
    if (name == QLatin1String("DECODE")) {
        // DECODE finds NULL equal to NULL, as SQLite's IS does.
        const QString subject = emitExpr(*call.args[0], scope);
        QString sql = QStringLiteral("CASE");
        std::size_t i = 1;
        for (; i + 1 < call.args.size(); i += 2) {
            sql += QStringLiteral(" WHEN ") + subject + QStringLiteral(" IS ") + emitExpr(*call.args[i], scope)
                   + QStringLiteral(" THEN ") + emitExpr(*call.args[i + 1], scope);
        }
        if (i < call.args.size())
            sql += QStringLiteral(" ELSE ") + emitExpr(*call.args[i], scope);
        return sql + QStringLiteral(" END");
    }
    if (name == QLatin1String("NVL2")) {
        return QStringLiteral("CASE WHEN ") + emitExpr(*call.args[0], scope) + QStringLiteral(" IS NOT NULL THEN ")
               + emitExpr(*call.args[1], scope) + QStringLiteral(" ELSE ") + emitExpr(*call.args[2], scope)
               + QStringLiteral(" END");
    }

    QString sql = QLatin1String(builtin->sqliteName) + u'(';
    if (call.distinct)
        sql += QStringLiteral("DISTINCT ");
    sql += call.starArgument ? QStringLiteral("*") : emitArgs(call.args, scope);
    sql += u')';
    if (call.over)
        sql += QStringLiteral(" OVER (") + emitWindow(*call.over, scope) + u')';
    return sql;
}

QString Emitter::emitWindow(const WindowClause& window, const Scope& scope)
{
    QStringList parts;
    if (!window.partitionBy.empty())
        parts << QStringLiteral("PARTITION BY ") + emitArgs(window.partitionBy, scope);
    if (!window.orderBy.empty())
        parts << QStringLiteral("ORDER BY ") + emitOrderBy(window.orderBy, scope);
    return parts.join(u' ');
}

// ---- type hints -------------------------------------------------------------------------------

QString Emitter::hintOf(const Expr& expr, const Scope& scope)
{
    static const QString number = QStringLiteral("NUMBER");
    static const QString varchar2 = QStringLiteral("VARCHAR2");
    static const QString date = QStringLiteral("DATE");

    return std::visit(
        [&](const auto& node) -> QString {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, NumberLiteral>) {
                return number;
            } else if constexpr (std::is_same_v<T, StringLiteral>) {
                return varchar2;
            } else if constexpr (std::is_same_v<T, BindVariable>) {
                return u':' + node.name;
            } else if constexpr (std::is_same_v<T, NameRef>) {
                const Resolved resolved = resolve(node, scope, expr.where);
                switch (resolved.kind) {
                case Resolved::Kind::Sysdate:
                    return date;
                case Resolved::Kind::User:
                    return varchar2;
                case Resolved::Kind::Function:
                    return {};
                case Resolved::Kind::Column:
                    break;
                }
                return columnHint(resolved, scope);
            } else if constexpr (std::is_same_v<T, FunctionCall>) {
                if (node.name.size() != 1)
                    return {};
                const QString& name = node.name.front().text;
                const ExprList& args = node.args;
                if (name == u"DECODE") {
                    std::vector<const Expr*> results;
                    for (std::size_t i = 2; i < args.size(); i += 2)
                        results.push_back(args[i].get());
                    if (args.size() % 2 == 0)
                        results.push_back(args.back().get());
                    return firstNonNullHint(results, scope);
                }
                if (name == u"NVL")
                    return firstNonNullHint({args[0].get(), args[1].get()}, scope);
                if (name == u"NVL2")
                    return firstNonNullHint({args[1].get(), args[2].get()}, scope);
                if (name == u"SUBSTR" || name == u"TRIM" || name == u"UPPER" || name == u"LOWER"
                    || name == u"TO_CHAR") {
                    return varchar2;
                }
                if (name == u"ROUND" || name == u"TRUNC")
                    return hintOf(*args[0], scope) == date ? date : number;
                if (name == u"TO_DATE")
                    return date;
                if (name == u"MAX" || name == u"MIN")
                    return baseType(hintOf(*args[0], scope));
                return number;
            } else if constexpr (std::is_same_v<T, UnaryOp>) {
                if (node.op == UnaryOperator::Plus)
                    return hintOf(*node.operand, scope);
                return node.op == UnaryOperator::Minus ? number : QString();
            } else if constexpr (std::is_same_v<T, BinaryOp>) {
                switch (node.op) {
                case BinaryOperator::Add:
                case BinaryOperator::Subtract:
                case BinaryOperator::Multiply:
                case BinaryOperator::Divide:
                    return number;
                case BinaryOperator::Concat:
                    return varchar2;
                default:
                    return {};
                }
            } else if constexpr (std::is_same_v<T, CaseExpr>) {
                std::vector<const Expr*> results;
                for (const CaseWhen& when : node.whens)
                    results.push_back(when.then.get());
                if (node.otherwise)
                    results.push_back(node.otherwise.get());
                return firstNonNullHint(results, scope);
            } else if constexpr (std::is_same_v<T, ScalarSubquery>) {
                Shape shape;
                emitQuery(*node.query, &scope, &shape);
                return shape.columns.empty() ? QString() : shape.columns.front().hint;
            } else {
                return {};
            }
        },
        expr.node);
}

QString Emitter::firstNonNullHint(const std::vector<const Expr*>& branches, const Scope& scope)
{
    for (const Expr* branch : branches) {
        if (!std::holds_alternative<NullLiteral>(branch->node))
            return hintOf(*branch, scope);
    }
    return {};
}

QString Emitter::columnHint(const Resolved& resolved, const Scope& scope)
{
    const QString& column = resolved.column.text;
    const auto fromSource = [&](const Source& source, bool* found) -> QString {
        if (!source.tableName.isEmpty()) {
            const QString type = catalog_ ? catalog_->columnType(source.tableName, column) : QString();
            *found = !type.isEmpty();
            return type;
        }
        for (const OutputColumn& output : source.shape.columns) {
            if (output.name == column) {
                *found = true;
                return output.hint;
            }
        }
        *found = false;
        return {};
    };

    bool found = false;
    if (resolved.source)
        return fromSource(*resolved.source, &found);

    // An unqualified column belongs to the one table of the nearest FROM clause that has it.
    for (const Scope* level = &scope; level; level = level->parent) {
        QStringList candidates;
        for (const Source& source : level->sources) {
            if (source.dual)
                continue;
            const QString hint = fromSource(source, &found);
            if (found)
                candidates << hint;
        }
        if (!candidates.isEmpty())
            return candidates.size() == 1 ? candidates.front() : QString();
    }
    return {};
}

} // namespace hostdb::oracle
