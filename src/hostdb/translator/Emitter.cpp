#include "hostdb/translator/Emitter.h"

#include "hostdb/translator/OuterJoinPlanner.h"
#include "hostdb/translator/SqlWriter.h"
#include "hostdb/translator/TranslateFailure.h"
#include "hostdb/translator/TypeInference.h"

#include <type_traits>

namespace hostdb::oracle {

namespace {

// A * keeps Oracle's column order: when LEFT JOINs moved tables to the end, it is spelled out
// as one alias.* per table in the order the FROM clause names them.
void writeStar(const SelectItem& item, Scope& scope, const JoinPlan& plan, QStringList& items, QueryShape& shape)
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
        const SourceMatch match = NameResolver(scope).findSource(item.starSource, item.where);
        if (!match.source || match.owner != &scope) {
            throw TranslateFailure(
                QStringLiteral("%1.* names no table of this FROM clause").arg(dottedText(item.starSource)), item.where);
        }
        items << match.source->sqlRef + QStringLiteral(".*");
        addShape(*match.source);
        return;
    }

    bool any = false;
    for (std::size_t index = 0; index < scope.sources.size(); ++index) {
        Source& source = scope.sources[index];
        if (source.dual)
            continue;
        any = true;
        if (plan.reordered) {
            if (source.sqlRef.isEmpty())
                source.sqlRef = quotedName(QStringLiteral("SUBQUERY#%1").arg(index + 1));
            items << source.sqlRef + QStringLiteral(".*");
        }
        addShape(source);
    }
    if (!any)
        throw TranslateFailure(QStringLiteral("SELECT * FROM DUAL is not supported"), item.where);
    if (!plan.reordered)
        items << QStringLiteral("*");
}

} // namespace

Emitter::Emitter(const Catalog* catalog) : catalog_(catalog) {}

TranslatedStatement Emitter::emit(const Statement& statement)
{
    TranslatedStatement translation;
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, SelectStatement>)
                translation.sql = writeSelect(s, translation.columnTypes);
            else if constexpr (std::is_same_v<T, InsertStatement>)
                translation.sql = writeInsert(s);
            else if constexpr (std::is_same_v<T, DeleteStatement>)
                translation.sql = writeDelete(s);
            else if constexpr (std::is_same_v<T, UpdateStatement>)
                translation.sql = writeUpdate(s);
            else if constexpr (std::is_same_v<T, BlockStatement>)
                translation.sql = writeBlock(s);
            else
                translation.sql = writeSetRole(s);
        },
        statement);
    return translation;
}

// ---- statements -------------------------------------------------------------------------------

QString Emitter::writeSelect(const SelectStatement& statement, QStringList& columnTypes)
{
    const WrittenQuery& written = write(*statement.query, nullptr);
    for (const OutputColumn& column : written.shape.columns)
        columnTypes << column.type;
    return written.sql;
}

QString Emitter::writeInsert(const InsertStatement& statement)
{
    QString sql = QStringLiteral("INSERT INTO ") + sqlTableName(statement.table);
    if (!statement.columns.empty()) {
        QStringList columns;
        for (const NamePart& column : statement.columns)
            columns << sqlIdentifier(column);
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
    }
    if (statement.query) {
        const WrittenQuery& written = write(*statement.query, nullptr);
        sql += u' ' + written.sql;
        const QueryShape& shape = written.shape;
        if (!statement.columns.empty() && shape.complete && shape.columns.size() != statement.columns.size()) {
            throw TranslateFailure(QStringLiteral("INSERT names %1 columns but its SELECT gives %2")
                                       .arg(statement.columns.size())
                                       .arg(shape.columns.size()),
                                   statement.where);
        }
    } else {
        const Scope none;
        const TypeInference types(none, catalog_, *this);
        sql += QStringLiteral(" VALUES ") + u'('
               + SqlWriter(none, types, *this, OuterJoinMarks::Refused).list(statement.values) + u')';
    }
    return sql;
}

QString Emitter::writeDelete(const DeleteStatement& statement)
{
    Scope scope;
    scope.sources.push_back(makeSource(statement.target, nullptr));
    const Source& target = scope.sources.front();
    QString sql = QStringLiteral("DELETE FROM ") + target.sqlTable;
    if (!target.alias.isEmpty())
        sql += QStringLiteral(" AS ") + target.sqlRef;
    if (statement.where) {
        const TypeInference types(scope, catalog_, *this);
        sql += QStringLiteral(" WHERE ")
               + SqlWriter(scope, types, *this, OuterJoinMarks::Refused).expression(*statement.where);
    }
    return sql;
}

QString Emitter::writeUpdate(const UpdateStatement& statement)
{
    Scope scope;
    scope.sources.push_back(makeSource(statement.target, nullptr));
    const Source& target = scope.sources.front();
    const TypeInference types(scope, catalog_, *this);
    const SqlWriter writer(scope, types, *this, OuterJoinMarks::Refused);
    QString sql = QStringLiteral("UPDATE ") + target.sqlTable;
    if (!target.alias.isEmpty())
        sql += QStringLiteral(" AS ") + target.sqlRef;

    QStringList assignments;
    for (const Assignment& assignment : statement.assignments) {
        const DottedName& column = assignment.column;
        if (column.size() > 1) {
            const DottedName qualifier(column.begin(), column.end() - 1);
            if (NameResolver(scope).findSource(qualifier, assignment.value->where).source != &target) {
                throw TranslateFailure(QStringLiteral("SET names a column of %1, which is not the updated table")
                                           .arg(dottedText(qualifier)),
                                       assignment.value->where);
            }
        }
        assignments << sqlIdentifier(column.back()) + QStringLiteral(" = ") + writer.expression(*assignment.value);
    }
    sql += QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "));
    if (statement.where)
        sql += QStringLiteral(" WHERE ") + writer.expression(*statement.where);
    return sql;
}

QString Emitter::writeBlock(const BlockStatement& statement)
{
    const Scope none;
    const TypeInference types(none, catalog_, *this);
    const SqlWriter writer(none, types, *this, OuterJoinMarks::Refused);
    QStringList calls;
    for (std::size_t i = 0; i < statement.calls.size(); ++i) {
        const FunctionCall& call = statement.calls[i];
        calls << hostFunctionName(call.name, statement.positions[i]) + u'(' + writer.list(call.args) + u')';
    }
    return QStringLiteral("SELECT ") + calls.join(QStringLiteral(", "));
}

QString Emitter::writeSetRole(const SetRoleStatement& statement)
{
    const QString password = statement.password.isNull() ? QStringLiteral("NULL") : sqlString(statement.password);
    return QStringLiteral("SELECT HOSTDB_SET_ROLE(") + sqlString(statement.role) + QStringLiteral(", ") + password
           + u')';
}

// ---- queries ----------------------------------------------------------------------------------

const WrittenQuery& Emitter::write(const Query& query, const Scope* outer)
{
    auto known = written_.find(&query);
    if (known == written_.end())
        known = written_.emplace(&query, writeQuery(query, outer)).first;
    return known->second;
}

WrittenQuery Emitter::writeQuery(const Query& query, const Scope* outer)
{
    WrittenQuery written;
    if (query.blocks.size() == 1) {
        written.sql = writeQueryBlock(query.blocks.front(), outer, written.shape, &query.orderBy);
        return written;
    }

    QueryShape& shape = written.shape;
    written.sql = writeQueryBlock(query.blocks.front(), outer, shape, nullptr);
    for (std::size_t i = 1; i < query.blocks.size(); ++i) {
        QueryShape member;
        written.sql += query.operators[i - 1] == SetOperator::UnionAll ? QStringLiteral(" UNION ALL ")
                                                                       : QStringLiteral(" UNION ");
        written.sql += writeQueryBlock(query.blocks[i], outer, member, nullptr);
        // A NULL in the first member says nothing of the column's type; a later member may.
        for (std::size_t c = 0; c < shape.columns.size() && c < member.columns.size(); ++c) {
            if (shape.columns[c].type.isEmpty())
                shape.columns[c].type = member.columns[c].type;
        }
    }
    if (!query.orderBy.empty()) {
        const Scope resultColumns;
        const TypeInference types(resultColumns, catalog_, *this);
        written.sql += QStringLiteral(" ORDER BY ")
                       + SqlWriter(resultColumns, types, *this, OuterJoinMarks::Refused).orderBy(query.orderBy);
    }
    return written;
}

QString Emitter::writeQueryBlock(const QueryBlock& block, const Scope* outer, QueryShape& shape,
                            const std::vector<OrderItem>* orderBy)
{
    Scope scope;
    scope.parent = outer;
    scope.sources.reserve(block.from.size());
    for (const TableRef& ref : block.from)
        scope.sources.push_back(makeSource(ref, outer));
    const JoinPlan plan = planOuterJoins(block, scope);
    const TypeInference types(scope, catalog_, *this);
    const SqlWriter writer(scope, types, *this, OuterJoinMarks::Refused);

    QStringList items;
    for (const SelectItem& item : block.items) {
        if (item.star) {
            writeStar(item, scope, plan, items, shape);
            continue;
        }
        QString name = item.expressionName;
        if (item.alias) {
            name = item.alias->text;
        } else if (const auto* ref = std::get_if<NameRef>(&item.expr->node)) {
            const ResolvedName resolved = NameResolver(scope).resolve(*ref, item.expr->where);
            if (resolved.kind == ResolvedName::Kind::Column)
                name = resolved.column.text;
        }
        items << writer.expression(*item.expr) + QStringLiteral(" AS ") + quotedName(name);
        if (shape.complete)
            shape.columns.push_back({name, types.typeOf(*item.expr)});
    }

    QString sql = block.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    sql += items.join(QStringLiteral(", "));
    const QString from = writer.from(plan);
    if (!from.isEmpty())
        sql += QStringLiteral(" FROM ") + from;
    if (!plan.where.empty())
        sql += QStringLiteral(" WHERE ") + writer.conjunction(plan.where);
    if (!block.groupBy.empty()) {
        for (const ExprPtr& group : block.groupBy) {
            if (std::holds_alternative<NumberLiteral>(group->node)) {
                // SQLite would read it as a column position.
                throw TranslateFailure(QStringLiteral("GROUP BY a number is not supported"), group->where);
            }
        }
        sql += QStringLiteral(" GROUP BY ") + writer.list(block.groupBy);
    }
    if (block.having)
        sql += QStringLiteral(" HAVING ") + writer.expression(*block.having);
    if (orderBy && !orderBy->empty())
        sql += QStringLiteral(" ORDER BY ") + writer.orderBy(*orderBy);
    return sql;
}

Source Emitter::makeSource(const TableRef& ref, const Scope* outer)
{
    Source source;
    source.where = ref.where;
    if (!ref.table.empty()) {
        source.tableName = dottedText(ref.table);
        source.shortName = ref.table.back().text;
        source.sqlTable = sqlTableName(ref.table);
        source.dual = source.tableName == u"DUAL" || source.tableName == u"SYS.DUAL";
        source.sqlRef = source.sqlTable;
    } else {
        const WrittenQuery& subquery = write(*ref.subquery, outer);
        source.subquerySql = subquery.sql;
        source.shape = subquery.shape;
    }
    if (ref.alias) {
        source.alias = ref.alias->text;
        source.sqlRef = sqlIdentifier(*ref.alias);
    }
    return source;
}

} // namespace hostdb::oracle
