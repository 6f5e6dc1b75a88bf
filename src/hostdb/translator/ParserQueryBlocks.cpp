/*
 * Reads queries from the token list by recursive descent: parseQuery collects the blocks joined by
 * UNION, parseQueryBlock fills one block from SELECT to its last clause, and parseTableRef calls
 * parseQuery again for a subquery in FROM. Choices are made by looking ahead with peek() before a
 * token is consumed, so nothing here backtracks. Constructs that are recognised but not handled go
 * to unsupported() at their own token. The steps share the position pos_: one starts where the
 * previous one stopped.
 */
#include "hostdb/translator/Parser.h"

#include "hostdb/translator/Keywords.h"

// Queries: query blocks joined by UNION, their select list, FROM list, clauses and ORDER BY.

namespace hostdb::oracle {

// A UNION adds one operator and then one block, so blocks holds one entry more than operators: A
// UNION ALL B UNION C gives three blocks and the operators UnionAll, Union. ORDER BY is read after
// the last block and belongs to the whole query, not to that block.
QueryPtr Parser::parseQuery()
{
    // Lives until the return. A subquery in FROM enters parseQuery while this guard is still held,
    // so guards pile up with the nesting.
    const NestingGuard level(*this);
    auto query = std::make_unique<Query>();
    query->blocks.push_back(parseQueryBlock());
    for (;;) {
        const Token& op = peek();
        if (op.isWord(u"INTERSECT") || op.isWord(u"MINUS") || op.isWord(u"EXCEPT"))
            unsupported(op.text, op);
        if (!acceptWord(u"UNION"))
            break;
        query->operators.push_back(acceptWord(u"ALL") ? SetOperator::UnionAll : SetOperator::Union);
        if (peek().isSymbol(u"("))
            unsupported(QStringLiteral("parenthesized query after UNION"), peek());
        query->blocks.push_back(parseQueryBlock());
    }
    if (peek().isWord(u"ORDER"))
        query->orderBy = parseOrderBy();
    if (peek().isWord(u"FOR"))
        unsupported(QStringLiteral("FOR UPDATE"), peek());
    if (peek().isWord(u"FETCH") || peek().isWord(u"OFFSET"))
        unsupported(QStringLiteral("row limiting clause (FETCH/OFFSET)"), peek());
    return query;
}

QueryBlock Parser::parseQueryBlock()
{
    QueryBlock block;
    block.position = expectWord(u"SELECT").where;
    // DISTINCT and UNIQUE set the same flag; ALL is the default and leaves no trace in the tree.
    if (acceptWord(u"DISTINCT") || acceptWord(u"UNIQUE"))
        block.distinct = true;
    else
        acceptWord(u"ALL");

    do {
        block.items.push_back(parseSelectItem());
    } while (acceptSymbol(u","));

    if (peek().isWord(u"INTO") || peek().isWord(u"BULK"))
        unsupported(QStringLiteral("SELECT INTO"), peek());
    expectWord(u"FROM");
    block.from = parseFromList();

    // Clauses are taken as they come, so HAVING may stand before GROUP BY, and a repeat is caught
    // by the field being filled already. A token that starts no known clause ends the block and
    // stays unread for the caller, such as UNION, ORDER or a closing parenthesis.
    for (;;) {
        const Token& clause = peek();
        if (clause.isWord(u"WHERE")) {
            if (block.where)
                unexpected(QStringLiteral("one WHERE clause"));
            advance();
            block.where = parseCondition("WHERE");
        } else if (clause.isWord(u"CONNECT") || clause.isWord(u"START")) {
            unsupported(QStringLiteral("hierarchical query (CONNECT BY / START WITH)"), clause);
        } else if (clause.isWord(u"GROUP")) {
            if (!block.groupBy.empty())
                unexpected(QStringLiteral("one GROUP BY clause"));
            advance();
            expectWord(u"BY");
            if (peek().isWord(u"ROLLUP") || peek().isWord(u"CUBE") || peek().isWord(u"GROUPING"))
                unsupported(QStringLiteral("GROUP BY %1").arg(peek().text), peek());
            do {
                block.groupBy.push_back(parseValue("GROUP BY"));
            } while (acceptSymbol(u","));
        } else if (clause.isWord(u"HAVING")) {
            if (block.having)
                unexpected(QStringLiteral("one HAVING clause"));
            advance();
            block.having = parseCondition("HAVING");
        } else if (clause.isWord(u"MODEL") || clause.isWord(u"PIVOT") || clause.isWord(u"UNPIVOT")) {
            unsupported(QStringLiteral("%1 clause").arg(clause.text), clause);
        } else {
            break;
        }
    }
    return block;
}

SelectItem Parser::parseSelectItem()
{
    SelectItem item;
    item.where = peek().where;
    if (acceptSymbol(u"*")) {
        item.star = true;
        return item;
    }
    if (atQualifiedStar()) {
        item.starSource = parseDottedName();
        expectSymbol(u".");
        expectSymbol(u"*");
        item.star = true;
        return item;
    }

    // The name is built from the tokens parseValue consumed, joined without blanks: nvl(a, 0)
    // becomes NVL(A,0). It has to be built before parseAlias moves pos_ on, or the alias would
    // become part of it.
    const std::size_t first = pos_;
    item.expr = parseValue("the select list");
    for (std::size_t i = first; i < pos_; ++i) {
        const Token& token = tokens_[i];
        item.expressionName += token.kind == TokenKind::QuotedName ? token.source : token.source.toUpper();
    }
    item.alias = parseAlias(AliasOf::SelectItem);
    return item;
}

// name.name.* : the dots are part of the name, the star is not.
bool Parser::atQualifiedStar() const
{
    // For A.B.* the first round finds B after the dot and moves ahead by 2, the second finds the
    // star. Nothing is consumed, so after false the same tokens can be read as an expression.
    std::size_t ahead = 0;
    while (peek(ahead).isName() && peek(ahead + 1).isSymbol(u".")) {
        if (peek(ahead + 2).isSymbol(u"*"))
            return true;
        ahead += 2;
    }
    return false;
}

std::optional<NamePart> Parser::parseAlias(AliasOf target)
{
    if (peek().isWord(u"AS")) {
        if (target == AliasOf::Table)
            fail(QStringLiteral("AS before a table alias (Oracle refuses it)"), peek());
        advance();
        if (!peek().isName())
            unexpected(QStringLiteral("an alias after AS"));
        return parseNamePart("an alias");
    }
    if (peek().kind == TokenKind::QuotedName || !endsItem(peek()))
        return parseNamePart("an alias");
    return std::nullopt;
}

std::vector<TableRef> Parser::parseFromList()
{
    std::vector<TableRef> from;
    do {
        from.push_back(parseTableRef());
    } while (acceptSymbol(u","));
    // Reached with the join word unread only while endsItem stops at it; otherwise parseAlias
    // would take JOIN in A JOIN B as the alias of A.
    const Token& next = peek();
    if (next.isWord(u"JOIN") || next.isWord(u"INNER") || next.isWord(u"LEFT") || next.isWord(u"RIGHT")
        || next.isWord(u"FULL") || next.isWord(u"CROSS") || next.isWord(u"NATURAL") || next.isWord(u"OUTER")) {
        unsupported(QStringLiteral("ANSI JOIN syntax (join with (+) in WHERE)"), next);
    }
    return from;
}

TableRef Parser::parseTableRef()
{
    TableRef ref;
    ref.where = peek().where;
    if (peek().isSymbol(u"(")) {
        // Decided on the token after the parenthesis, so a second opening parenthesis before
        // SELECT is refused too.
        if (!peek(1).isWord(u"SELECT")) {
            if (peek(1).isWord(u"WITH"))
                unsupported(QStringLiteral("WITH clause"), peek(1));
            unexpected(QStringLiteral("a table name or a subquery"));
        }
        advance();
        ref.subquery = parseQuery();
        expectSymbol(u")");
    } else {
        if ((peek().isWord(u"TABLE") || peek().isWord(u"LATERAL") || peek().isWord(u"ONLY"))
            && peek(1).isSymbol(u"(")) {
            unsupported(QStringLiteral("%1(...) in FROM").arg(peek().text), peek());
        }
        ref.table = parseTableName();
    }
    if (peek().isWord(u"PARTITION") || peek().isWord(u"SAMPLE"))
        unsupported(QStringLiteral("%1 clause").arg(peek().text), peek());
    // Must come before parseAlias, which would report AS OF as a wrongly placed AS.
    if (peek().isWord(u"AS") && peek(1).isWord(u"OF"))
        unsupported(QStringLiteral("flashback query (AS OF)"), peek());
    ref.alias = parseAlias(AliasOf::Table);
    return ref;
}

TableRef Parser::parseTargetTable()
{
    TableRef ref;
    ref.where = peek().where;
    if (peek().isSymbol(u"("))
        unsupported(QStringLiteral("a subquery as the target of DELETE or UPDATE"), peek());
    ref.table = parseTableName();
    ref.alias = parseAlias(AliasOf::Table);
    return ref;
}

DottedName Parser::parseTableName()
{
    // The reserved word test is for unquoted words; a quoted name spelled like a keyword passes.
    if (!peek().isName() || (peek().kind == TokenKind::Word && isReservedWord(peek().text)))
        unexpected(QStringLiteral("a table name"));
    // Kept from before the name is read, so that A.B.C is reported at A and not at the token after
    // C.
    const Token& start = peek();
    DottedName name = parseDottedName();
    if (peek().isSymbol(u"@"))
        unsupported(QStringLiteral("database link (@)"), peek());
    if (name.size() > 2)
        fail(QStringLiteral("a table name has at most two parts (SCHEMA.TABLE), found %1").arg(dottedText(name)),
             start);
    return name;
}

std::vector<OrderItem> Parser::parseOrderBy()
{
    advance();
    if (peek().isWord(u"SIBLINGS"))
        unsupported(QStringLiteral("ORDER SIBLINGS BY"), peek());
    expectWord(u"BY");
    std::vector<OrderItem> items;
    do {
        items.push_back(parseOrderItem());
    } while (acceptSymbol(u","));
    return items;
}

OrderItem Parser::parseOrderItem()
{
    OrderItem item;
    item.expr = parseValue("ORDER BY");
    if (acceptWord(u"DESC"))
        item.descending = true;
    else
        acceptWord(u"ASC");
    // Without NULLS the field stays empty, which keeps "not written" apart from an explicit FIRST
    // or LAST; SqlWriter::orderBy fills in the default.
    if (acceptWord(u"NULLS")) {
        if (acceptWord(u"FIRST"))
            item.nullsFirst = true;
        else if (acceptWord(u"LAST"))
            item.nullsFirst = false;
        else
            unexpected(QStringLiteral("FIRST or LAST"));
    }
    return item;
}

} // namespace hostdb::oracle
