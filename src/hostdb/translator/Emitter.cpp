/*
 * Writes a statement tree as SQLite text and, in step with the text, counts the parser stack
 * entries SQLite needs to read it. `emit` picks a writer by statement kind; the SELECT and INSERT
 * writers pass their queries to `write`, which hands new ones to `writeQuery` and that to
 * `writeQueryBlock`. A block makes its FROM sources first, plans the joins over them, then writes
 * its clauses; a FROM subquery leads from `makeSource` back to `write`. The results stay in
 * `written_`, keyed by the query's address, so a tree must outlive the emitter's use of it.
 */
#include "hostdb/translator/Emitter.h"

#include "hostdb/translator/OuterJoinPlanner.h"
#include "hostdb/translator/SqlWriter.h"
#include "hostdb/translator/TranslateFailure.h"
#include "hostdb/translator/TypeInference.h"

#include <optional>
#include <type_traits>

namespace hostdb::oracle {

namespace {

// A * keeps Oracle's column order: when LEFT JOINs moved tables to the end, it is spelled out
// as one alias.* per table in the order the FROM clause names them.
void writeStar(const SelectItem& item, Scope& scope, const JoinPlan& plan, QStringList& items, QueryShape& shape)
{
    // Adds one source's columns to the result shape. Once the shape is incomplete nothing more is
    // added, because the position of a later column is no longer known.
    const auto addShape = [&shape](const Source& source) {
        if (!shape.complete)
            return;
        // The columns of a named table are not looked up here, so their number is unknown. The
        // columns gathered so far stay, and the cleared flag tells users of the shape that more
        // follow.
        if (!source.tableName.isEmpty()) {
            shape.complete = false;
            return;
        }
        shape.columns.insert(shape.columns.end(), source.shape.columns.begin(), source.shape.columns.end());
        shape.complete = source.shape.complete;
    };

    if (!item.starSource.empty()) {
        const SourceMatch match = NameResolver(scope).findSource(item.starSource, item.where);
        // The resolver can also find a source of an enclosing query. Such a match is refused,
        // since a star may only spread a table of its own FROM clause.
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
            // A subquery without an alias has nothing to put before the dot, so it gets a name
            // from its place in FROM: the second source becomes SUBQUERY#2. The name is stored in
            // the source itself, where the FROM clause, written later, can find it too.
            if (source.sqlRef.isEmpty())
                source.sqlRef = quotedName(QStringLiteral("SUBQUERY#%1").arg(index + 1));
            items << source.sqlRef + QStringLiteral(".*");
        }
        // The shape follows the order of the FROM clause in both cases, whether the star is
        // spelled out or left as a plain *.
        addShape(source);
    }
    if (!any)
        throw TranslateFailure(QStringLiteral("SELECT * FROM DUAL is not supported"), item.where);
    if (!plan.reordered)
        items << QStringLiteral("*");
}

// Entries of SQLite's parser stack the statements' rules hold (see SqliteDepth and the writer's
// own), measured on SQLite 3.40.
constexpr int kSelectItem = 4; // SELECT distinct sclp scanpt | expr
// Counted from where the expression starts: expr, scanpt, AS and nm make 4. On top of the 4 of
// kSelectItem, the parser holds 8 entries at the end of an item.
constexpr int kSelectItemClosed = 4; // after the expression: scanpt AS nm
constexpr int kSelectStar = 5; // SELECT distinct sclp scanpt *
constexpr int kSelectSourceStar = 7; // SELECT distinct sclp scanpt nm . *
constexpr int kFromList = 4; // SELECT distinct selcollist FROM | sources
constexpr int kWhere = 5; // SELECT distinct selcollist from WHERE
constexpr int kGroupBy = 7; // ... from where GROUP BY
constexpr int kHaving = 7; // ... from where groupby HAVING
constexpr int kOrderBy = 9; // ... from where groupby having ORDER BY
// A clause that is absent still takes an entry, as the grammar reduces it from nothing. That is
// why even the shortest SELECT is counted with all 9.
constexpr int kSelectClosed = 9; // SELECT distinct selcollist from where groupby having orderby limit
constexpr int kLaterMember = 2; // select UNION ALL | select
// INSERT and orconf are one entry by this time, so with, that pair, INTO, name and idlist_opt make
// 5. The other INSERT counts below treat the pair the same way.
constexpr int kInsertQuery = 5; // with INSERT orconf INTO name idlist_opt | select
constexpr int kInsertColumns = 8; // with INSERT orconf INTO name ( idlist , nm
constexpr int kInsertValues = 7; // with INSERT orconf INTO name idlist_opt VALUES ( | values
constexpr int kInsertValuesClosed = 9; // ... VALUES ( nexprlist )
constexpr int kInsertClosed = 7; // with INSERT orconf INTO name idlist_opt select upsert
constexpr int kTargetWithAlias = 3; // name AS alias, after the words before it
constexpr int kDeleteTarget = 3; // with DELETE FROM | name
constexpr int kDeleteWhere = 6; // with DELETE FROM name indexed WHERE
constexpr int kDeleteClosed = 8; // with DELETE FROM name indexed where orderby limit
constexpr int kUpdateTarget = 3; // with UPDATE orconf | name
constexpr int kUpdateValue = 8; // with UPDATE orconf name indexed SET nm = | value
constexpr int kUpdateValueClosed = 9; // ... SET nm = expr
constexpr int kUpdateWhere = 9; // ... SET setlist from WHERE
constexpr int kUpdateClosed = 11; // ... SET setlist from where orderby limit

// An expression of a select list: the parser holds scanpt AS nm after it.
SqliteDepth selectItem(SqliteDepth expression, SourcePosition where)
{
    // The 0 means that the count starts at the expression itself. Callers place the result on
    // kSelectItem, so the entries before the expression must not be included here.
    expression.read(0, SqliteDepth::flat(kSelectItemClosed, where));
    return expression;
}

} // namespace

Emitter::Emitter(const Catalog* catalog) : catalog_(catalog)
{}

// Only a SELECT fills the column types; for the other kinds the list stays empty. A
// TranslateFailure from a writer passes through, so the caller gets no partial statement.
EmittedStatement Emitter::emit(const Statement& statement)
{
    EmittedStatement emitted;
    TranslatedStatement& translation = emitted.translation;
    WrittenSql written;
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            // The last branch takes what the others leave. A kind newly added to the variant needs
            // a branch of its own before it, or it would be handed to `writeSetRole`.
            if constexpr (std::is_same_v<T, SelectStatement>)
                written = writeSelect(s, translation.columnTypes);
            else if constexpr (std::is_same_v<T, InsertStatement>)
                written = writeInsert(s);
            else if constexpr (std::is_same_v<T, DeleteStatement>)
                written = writeDelete(s);
            else if constexpr (std::is_same_v<T, UpdateStatement>)
                written = writeUpdate(s);
            else if constexpr (std::is_same_v<T, BlockStatement>)
                written = writeBlock(s);
            else
                written = writeSetRole(s);
        },
        statement);
    translation.sql = written.sql;
    emitted.depth = written.depth;
    return emitted;
}

// ---- statements -------------------------------------------------------------------------------

WrittenSql Emitter::writeSelect(const SelectStatement& statement, QStringList& columnTypes)
{
    // The types cover the columns up to the first star over a named table. SELECT 1, t.*, 2 gives
    // one type, not three, so the list can be shorter than the result row.
    const WrittenQuery& written = write(*statement.query, nullptr);
    for (const OutputColumn& column : written.shape.columns)
        columnTypes << column.type;
    return WrittenSql{written.sql, written.depth};
}

WrittenSql Emitter::writeInsert(const InsertStatement& statement)
{
    // The depth starts with the entries held once the whole statement is read. Each part is then
    // added with the number of entries that stand before it, so a new part needs its own count.
    WrittenSql written{QStringLiteral("INSERT INTO ") + sqlTableName(statement.table),
                       SqliteDepth::flat(kInsertClosed, statement.where)};
    if (!statement.columns.empty()) {
        QStringList columns;
        for (const NamePart& column : statement.columns)
            columns << sqlIdentifier(column);
        written.sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
        written.depth.read(0, SqliteDepth::flat(kInsertColumns, statement.where));
    }
    if (statement.query) {
        const WrittenQuery& query = write(*statement.query, nullptr);
        written.sql += u' ' + query.sql;
        written.depth.nest(kInsertQuery, query.depth);
        const QueryShape& shape = query.shape;
        // The check needs both counts. INSERT INTO t (a, b) SELECT x FROM u fails with 2 against
        // 1, while SELECT * FROM u has an incomplete shape and is left for SQLite to check.
        if (!statement.columns.empty() && shape.complete && shape.columns.size() != statement.columns.size()) {
            throw TranslateFailure(QStringLiteral("INSERT names %1 columns but its SELECT gives %2")
                                       .arg(statement.columns.size())
                                       .arg(shape.columns.size()),
                                   statement.where);
        }
    } else {
        // VALUES reads no row, so its expressions are written against a scope without sources.
        const Scope none;
        const TypeInference types(none, catalog_, *this);
        const WrittenSql values = SqlWriter(none, types, *this, OuterJoinMarks::Refused).list(statement.values);
        written.sql += QStringLiteral(" VALUES (") + values.sql + u')';
        written.depth.addExpression(kInsertValues, values.depth);
        written.depth.read(0, SqliteDepth::flat(kInsertValuesClosed, statement.where));
    }
    return written;
}

WrittenSql Emitter::writeDelete(const DeleteStatement& statement)
{
    Scope scope;
    // The target is the scope's only source and has no outer query, so names in the WHERE resolve
    // against it. `target` refers into the vector, which must not grow after this.
    scope.sources.push_back(makeSource(statement.target, nullptr));
    const Source& target = scope.sources.front();
    WrittenSql written{QStringLiteral("DELETE FROM ") + target.sqlTable,
                       SqliteDepth::flat(kDeleteClosed, statement.target.where)};
    if (!target.alias.isEmpty()) {
        written.sql += QStringLiteral(" AS ") + target.sqlRef;
        // With an alias the parser holds with, DELETE and FROM, then name, AS and alias: 3 + 3 = 6
        // entries.
        written.depth.read(kDeleteTarget, SqliteDepth::flat(kTargetWithAlias, statement.target.where));
    }
    if (statement.where) {
        const TypeInference types(scope, catalog_, *this);
        const WrittenSql condition =
            SqlWriter(scope, types, *this, OuterJoinMarks::Refused).expression(*statement.where);
        written.sql += QStringLiteral(" WHERE ") + condition.sql;
        written.depth.addExpression(kDeleteWhere, condition.depth);
    }
    return written;
}

WrittenSql Emitter::writeUpdate(const UpdateStatement& statement)
{
    Scope scope;
    scope.sources.push_back(makeSource(statement.target, nullptr));
    const Source& target = scope.sources.front();
    const TypeInference types(scope, catalog_, *this);
    const SqlWriter writer(scope, types, *this, OuterJoinMarks::Refused);
    WrittenSql written{QStringLiteral("UPDATE ") + target.sqlTable,
                       SqliteDepth::flat(kUpdateClosed, statement.target.where)};
    if (!target.alias.isEmpty()) {
        written.sql += QStringLiteral(" AS ") + target.sqlRef;
        written.depth.read(kUpdateTarget, SqliteDepth::flat(kTargetWithAlias, statement.target.where));
    }

    QStringList assignments;
    for (const Assignment& assignment : statement.assignments) {
        const DottedName& column = assignment.column;
        // SQLite takes only a bare column name on the left of SET. A qualifier is therefore
        // checked to mean the updated table and then dropped: for UPDATE emp e SET e.sal = 1, only
        // the column part is written.
        if (column.size() > 1) {
            const DottedName qualifier(column.begin(), column.end() - 1);
            if (NameResolver(scope).findSource(qualifier, assignment.value->where).source != &target) {
                throw TranslateFailure(QStringLiteral("SET names a column of %1, which is not the updated table")
                                           .arg(dottedText(qualifier)),
                                       assignment.value->where);
            }
        }
        WrittenSql value = writer.expression(*assignment.value);
        // The text is appended before the depth is added, so the size is 1 for the first
        // assignment and greater for later ones. The test below relies on this to choose between 8
        // and 8 + 2 = 10 entries.
        assignments << sqlIdentifier(column.back()) + QStringLiteral(" = ") + value.sql;
        // The difference, 9 - 8 = 1, is the finished expression alone. The 8 entries before it are
        // added by `addExpression` below and would otherwise count twice.
        value.depth.read(0, SqliteDepth::flat(kUpdateValueClosed - kUpdateValue, assignment.value->where));
        // setlist , nm = : two entries more than the first.
        written.depth.addExpression(kUpdateValue + (assignments.size() > 1 ? 2 : 0), value.depth);
    }
    written.sql += QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "));
    if (statement.where) {
        const WrittenSql condition = writer.expression(*statement.where);
        written.sql += QStringLiteral(" WHERE ") + condition.sql;
        written.depth.addExpression(kUpdateWhere, condition.depth);
    }
    return written;
}

WrittenSql Emitter::writeBlock(const BlockStatement& statement)
{
    const Scope none;
    const TypeInference types(none, catalog_, *this);
    // The calls of a block become the items of one SELECT without a FROM clause, so their
    // arguments have no columns to refer to.
    const SqlWriter writer(none, types, *this, OuterJoinMarks::Refused);
    const SourcePosition start = statement.positions.empty() ? SourcePosition{} : statement.positions.front();
    WrittenSql written{QStringLiteral("SELECT "), SqliteDepth::flat(kSelectClosed, start)};
    QStringList calls;
    for (std::size_t i = 0; i < statement.calls.size(); ++i) {
        const FunctionCall& call = statement.calls[i];
        std::vector<WrittenSql> args;
        for (const ExprPtr& arg : call.args)
            args.push_back(writer.expression(*arg));
        // `positions` runs parallel to `calls`: entry i is where call i was written, and there
        // must be one for each call.
        const SourcePosition where = statement.positions[i];
        const WrittenSql text = SqlWriter::callOf(hostFunctionName(call.name, where), std::move(args), where);
        calls << text.sql;
        written.depth.addExpression(kSelectItem, selectItem(text.depth, where));
    }
    written.sql += calls.join(QStringLiteral(", "));
    return written;
}

WrittenSql Emitter::writeSetRole(const SetRoleStatement& statement)
{
    // A null password becomes SQL NULL, while an empty one that is not null is still written as a
    // string, so the host function can tell them apart.
    const QString password = statement.password.isNull() ? QStringLiteral("NULL") : sqlString(statement.password);
    // SELECT f ( distinct 'role' , 'password' ) AS: nothing nests.
    return WrittenSql{QStringLiteral("SELECT HOSTDB_SET_ROLE(") + sqlString(statement.role) + QStringLiteral(", ")
                          + password + u')',
                      SqliteDepth::flat(kSelectClosed, SourcePosition{})};
}

// ---- queries ----------------------------------------------------------------------------------

const WrittenQuery& Emitter::write(const Query& query, const Scope* outer)
{
    // `outer` matters only the first time a query is seen; later calls get the stored text
    // whatever scope they pass. A query must therefore be asked for with the same enclosing scope
    // each time.
    auto known = written_.find(&query);
    // `writeQuery` can reach further subqueries and insert them into the same map, which may
    // invalidate iterators. It finishes before `emplace` runs, and `known` is then set afresh. If
    // it throws, nothing is stored for this query.
    if (known == written_.end())
        known = written_.emplace(&query, writeQuery(query, outer)).first;
    // An unordered_map keeps its elements in place when it grows, so callers may hold this
    // reference while further queries are written.
    return known->second;
}

WrittenQuery Emitter::writeQuery(const Query& query, const Scope* outer)
{
    WrittenQuery written;
    // With a single block the ORDER BY is written inside it and can name columns of its FROM
    // sources. With several members it can only refer to the result and is written after the last
    // one.
    if (query.blocks.size() == 1) {
        const WrittenSql block = writeQueryBlock(query.blocks.front(), outer, written.shape, &query.orderBy);
        written.sql = block.sql;
        written.depth = block.depth;
        return written;
    }

    QueryShape& shape = written.shape;
    // The first member fills the shape of the whole query, which takes its column names, column
    // count and completeness from it. Later members get a shape of their own and lend only missing
    // types.
    const WrittenSql first = writeQueryBlock(query.blocks.front(), outer, shape, nullptr);
    written.sql = first.sql;
    written.depth = first.depth;
    for (std::size_t i = 1; i < query.blocks.size(); ++i) {
        QueryShape member;
        // Operator i - 1 stands between members i - 1 and i, so there is one operator fewer than
        // there are blocks.
        written.sql +=
            query.operators[i - 1] == SetOperator::UnionAll ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
        const WrittenSql block = writeQueryBlock(query.blocks[i], outer, member, nullptr);
        written.sql += block.sql;
        written.depth.nest(kLaterMember, block.depth);
        // A NULL in the first member says nothing of the column's type; a later member may.
        for (std::size_t c = 0; c < shape.columns.size() && c < member.columns.size(); ++c) {
            // The first member that knows a type decides it. The loop stops at the shorter list,
            // because a star over a named table can cut either one short.
            if (shape.columns[c].type.isEmpty())
                shape.columns[c].type = member.columns[c].type;
        }
    }
    if (!query.orderBy.empty()) {
        // The sort expressions of a set operation see no FROM sources, hence the empty scope.
        const Scope resultColumns;
        const TypeInference types(resultColumns, catalog_, *this);
        const WrittenSql order = SqlWriter(resultColumns, types, *this, OuterJoinMarks::Refused).orderBy(query.orderBy);
        written.sql += QStringLiteral(" ORDER BY ") + order.sql;
        // The ORDER BY belongs to the last member's rule.
        written.depth.addExpression(kLaterMember + kOrderBy, order.depth);
    }
    return written;
}

WrittenSql Emitter::writeQueryBlock(const QueryBlock& block, const Scope* outer, QueryShape& shape,
                                    const std::vector<OrderItem>* orderBy)
{
    Scope scope;
    scope.parent = outer;
    scope.sources.reserve(block.from.size());
    // A FROM subquery gets the enclosing query's scope, not this block's, so it cannot refer to
    // its neighbours in the same FROM clause.
    for (const TableRef& ref : block.from)
        scope.sources.push_back(makeSource(ref, outer));
    // Planning needs all sources in the scope. It also takes the (+) marks out of the conditions
    // it turns into joins, and the writer below refuses marks it meets elsewhere.
    const JoinPlan plan = planOuterJoins(block, scope);
    const TypeInference types(scope, catalog_, *this);
    const SqlWriter writer(scope, types, *this, OuterJoinMarks::Refused);

    SqliteDepth depth = SqliteDepth::flat(kSelectClosed, block.position);
    QStringList items;
    for (const SelectItem& item : block.items) {
        if (item.star) {
            writeStar(item, scope, plan, items, shape);
            depth.read(0, SqliteDepth::flat(item.starSource.empty() ? kSelectStar : kSelectSourceStar, item.where));
            continue;
        }
        // The result name is the alias if there is one, else the column's own name for a plain
        // column reference, so that e.ename is named without its qualifier. Anything else keeps
        // the name set for the expression.
        QString name = item.expressionName;
        if (item.alias) {
            name = item.alias->text;
        } else if (const auto* ref = std::get_if<NameRef>(&item.expr->node)) {
            const ResolvedName resolved = NameResolver(scope).resolve(*ref, item.expr->where);
            if (resolved.kind == ResolvedName::Kind::Column)
                name = resolved.column.text;
        }
        const WrittenSql expression = writer.expression(*item.expr);
        // The name is written even when it matches the column, because SQLite does not promise
        // what a result column without AS is called.
        items << expression.sql + QStringLiteral(" AS ") + quotedName(name);
        depth.addExpression(kSelectItem, selectItem(expression.depth, item.where));
        if (shape.complete)
            shape.columns.push_back({name, types.typeOf(*item.expr)});
    }

    QString sql = block.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    sql += items.join(QStringLiteral(", "));
    // FROM is written after the select list, since `writeStar` may just have named a subquery that
    // the list refers to. When the list of sources comes back empty the clause is left out, which
    // SQLite accepts.
    const WrittenFrom from = writer.from(plan);
    if (!from.sql.isEmpty()) {
        sql += QStringLiteral(" FROM ") + from.sql;
        depth.addFromQuery(kFromList, from.depth);
    }
    std::optional<WrittenSql> where;
    // `plan.where` holds the conditions left once the outer join conditions have gone to the ON
    // clauses, so the block's own WHERE must not be written here.
    if (!plan.where.empty()) {
        where = writer.conjunction(plan.where);
        sql += QStringLiteral(" WHERE ") + where->sql;
        depth.read(kWhere, where->depth);
    }
    // The WHERE and ON conditions are measured together as one joined condition, which can be
    // deeper than each alone. ON conditions count even when there is no WHERE, which is then
    // passed as null.
    if (where || !from.onConditions.empty())
        depth.resolve(SqlWriter::joinedWhere(where ? &where->depth : nullptr, from.onConditions, block.position));
    if (!block.groupBy.empty()) {
        for (const ExprPtr& group : block.groupBy) {
            if (std::holds_alternative<NumberLiteral>(group->node)) {
                // SQLite would read it as a column position.
                throw TranslateFailure(QStringLiteral("GROUP BY a number is not supported"), group->where);
            }
        }
        const WrittenSql groups = writer.list(block.groupBy);
        sql += QStringLiteral(" GROUP BY ") + groups.sql;
        depth.addExpression(kGroupBy, groups.depth);
    }
    if (block.having) {
        const WrittenSql having = writer.expression(*block.having);
        sql += QStringLiteral(" HAVING ") + having.sql;
        depth.addExpression(kHaving, having.depth);
    }
    // The pointer is null for a member of a set operation, whose ORDER BY `writeQuery` adds after
    // the last member.
    if (orderBy && !orderBy->empty()) {
        const WrittenSql order = writer.orderBy(*orderBy);
        sql += QStringLiteral(" ORDER BY ") + order.sql;
        depth.addExpression(kOrderBy, order.depth);
    }
    return WrittenSql{sql, depth};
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
        // A subquery has no `sqlRef` until an alias gives it one. Its text, depth and shape are
        // copied into the source, and `tableName` stays empty, which is how `writeStar` tells it
        // from a table.
        const WrittenQuery& subquery = write(*ref.subquery, outer);
        source.subquerySql = subquery.sql;
        source.subqueryDepth = subquery.depth;
        source.shape = subquery.shape;
    }
    // An alias replaces the table name as the reference, because an aliased table can no longer be
    // addressed by its own name.
    if (ref.alias) {
        source.alias = ref.alias->text;
        source.sqlRef = sqlIdentifier(*ref.alias);
    }
    return source;
}

} // namespace hostdb::oracle
