#include "hostdb/translator/Parser.h"

#include "hostdb/translator/BuiltinFunction.h"
#include "hostdb/translator/TranslateFailure.h"

#include <QSet>

namespace hostdb::oracle {

namespace {

// Oracle's reserved words: none can name a column or an alias without quotes.
const QSet<QString>& reservedWords()
{
    static const QSet<QString> words{
        QStringLiteral("ACCESS"), QStringLiteral("ADD"), QStringLiteral("ALL"), QStringLiteral("ALTER"),
        QStringLiteral("AND"), QStringLiteral("ANY"), QStringLiteral("AS"), QStringLiteral("ASC"),
        QStringLiteral("AUDIT"), QStringLiteral("BETWEEN"), QStringLiteral("BY"), QStringLiteral("CHAR"),
        QStringLiteral("CHECK"), QStringLiteral("CLUSTER"), QStringLiteral("COLUMN"), QStringLiteral("COMMENT"),
        QStringLiteral("COMPRESS"), QStringLiteral("CONNECT"), QStringLiteral("CREATE"), QStringLiteral("CURRENT"),
        QStringLiteral("DATE"), QStringLiteral("DECIMAL"), QStringLiteral("DEFAULT"), QStringLiteral("DELETE"),
        QStringLiteral("DESC"), QStringLiteral("DISTINCT"), QStringLiteral("DROP"), QStringLiteral("ELSE"),
        QStringLiteral("EXCLUSIVE"), QStringLiteral("EXISTS"), QStringLiteral("FILE"), QStringLiteral("FLOAT"),
        QStringLiteral("FOR"), QStringLiteral("FROM"), QStringLiteral("GRANT"), QStringLiteral("GROUP"),
        QStringLiteral("HAVING"), QStringLiteral("IDENTIFIED"), QStringLiteral("IMMEDIATE"), QStringLiteral("IN"),
        QStringLiteral("INCREMENT"), QStringLiteral("INDEX"), QStringLiteral("INITIAL"), QStringLiteral("INSERT"),
        QStringLiteral("INTEGER"), QStringLiteral("INTERSECT"), QStringLiteral("INTO"), QStringLiteral("IS"),
        QStringLiteral("LEVEL"), QStringLiteral("LIKE"), QStringLiteral("LOCK"), QStringLiteral("LONG"),
        QStringLiteral("MAXEXTENTS"), QStringLiteral("MINUS"), QStringLiteral("MLSLABEL"), QStringLiteral("MODE"),
        QStringLiteral("MODIFY"), QStringLiteral("NOAUDIT"), QStringLiteral("NOCOMPRESS"), QStringLiteral("NOT"),
        QStringLiteral("NOWAIT"), QStringLiteral("NULL"), QStringLiteral("NUMBER"), QStringLiteral("OF"),
        QStringLiteral("OFFLINE"), QStringLiteral("ON"), QStringLiteral("ONLINE"), QStringLiteral("OPTION"),
        QStringLiteral("OR"), QStringLiteral("ORDER"), QStringLiteral("PCTFREE"), QStringLiteral("PRIOR"),
        QStringLiteral("PRIVILEGES"), QStringLiteral("PUBLIC"), QStringLiteral("RAW"), QStringLiteral("RENAME"),
        QStringLiteral("RESOURCE"), QStringLiteral("REVOKE"), QStringLiteral("ROW"), QStringLiteral("ROWID"),
        QStringLiteral("ROWNUM"), QStringLiteral("ROWS"), QStringLiteral("SELECT"), QStringLiteral("SESSION"),
        QStringLiteral("SET"), QStringLiteral("SHARE"), QStringLiteral("SIZE"), QStringLiteral("SMALLINT"),
        QStringLiteral("START"), QStringLiteral("SUCCESSFUL"), QStringLiteral("SYNONYM"), QStringLiteral("SYSDATE"),
        QStringLiteral("TABLE"), QStringLiteral("THEN"), QStringLiteral("TO"), QStringLiteral("TRIGGER"),
        QStringLiteral("UID"), QStringLiteral("UNION"), QStringLiteral("UNIQUE"), QStringLiteral("UPDATE"),
        QStringLiteral("USER"), QStringLiteral("VALIDATE"), QStringLiteral("VALUES"), QStringLiteral("VARCHAR"),
        QStringLiteral("VARCHAR2"), QStringLiteral("VIEW"), QStringLiteral("WHENEVER"), QStringLiteral("WHERE"),
        QStringLiteral("WITH"), QStringLiteral("CASE"), QStringLiteral("WHEN"), QStringLiteral("END"),
    };
    return words;
}

// Keywords that may name a column but, met after an item, start the next clause instead of
// being its alias.
bool endsItem(const Token& token)
{
    static const QSet<QString> clauseWords{
        QStringLiteral("CROSS"), QStringLiteral("ESCAPE"), QStringLiteral("EXCEPT"), QStringLiteral("FETCH"),
        QStringLiteral("FULL"), QStringLiteral("INNER"), QStringLiteral("JOIN"), QStringLiteral("LEFT"),
        QStringLiteral("MODEL"), QStringLiteral("NATURAL"), QStringLiteral("NULLS"), QStringLiteral("OFFSET"),
        QStringLiteral("OUTER"), QStringLiteral("OVER"), QStringLiteral("PARTITION"), QStringLiteral("PIVOT"),
        QStringLiteral("RETURN"), QStringLiteral("RETURNING"), QStringLiteral("RIGHT"), QStringLiteral("SAMPLE"),
        QStringLiteral("UNPIVOT"), QStringLiteral("USING"), QStringLiteral("KEEP"), QStringLiteral("WITHIN"),
        QStringLiteral("LOG"), QStringLiteral("BULK"),
    };
    return token.kind != TokenKind::Word || reservedWords().contains(token.text) || clauseWords.contains(token.text);
}

bool isComparison(const Token& token)
{
    if (token.kind != TokenKind::Symbol)
        return false;
    const QString& s = token.text;
    return s == u"=" || s == u"<>" || s == u"!=" || s == u"^=" || s == u"<" || s == u"<=" || s == u">"
           || s == u">=";
}

BinaryOperator comparisonOperator(const QString& s)
{
    if (s == u"=")
        return BinaryOperator::Equal;
    if (s == u"<")
        return BinaryOperator::Less;
    if (s == u"<=")
        return BinaryOperator::LessEqual;
    if (s == u">")
        return BinaryOperator::Greater;
    if (s == u">=")
        return BinaryOperator::GreaterEqual;
    return BinaryOperator::NotEqual;
}

ExprPtr makeExpr(Expr::Node node, SourcePosition where)
{
    auto expr = std::make_unique<Expr>();
    expr->node = std::move(node);
    expr->where = where;
    return expr;
}

QString describe(const Token& token)
{
    switch (token.kind) {
    case TokenKind::End:
        return QStringLiteral("the end of the statement");
    case TokenKind::String:
        return QStringLiteral("a string literal");
    case TokenKind::QuotedName:
        return QStringLiteral("\"%1\"").arg(token.text);
    default:
        return QStringLiteral("'%1'").arg(token.source);
    }
}

} // namespace

// Counts one level of nesting while a construct that may hold itself is being parsed.
class Parser::NestingGuard {
public:
    explicit NestingGuard(Parser& parser) : parser_(parser)
    {
        if (parser_.nesting_ == kMaxNesting) {
            parser_.fail(QStringLiteral("statement nested more than %1 levels deep").arg(kMaxNesting),
                         parser_.peek());
        }
        ++parser_.nesting_;
    }
    ~NestingGuard() { --parser_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    Parser& parser_;
};

Parser::Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

const Token& Parser::peek(std::size_t ahead) const
{
    const std::size_t at = pos_ + ahead;
    return at < tokens_.size() ? tokens_[at] : tokens_.back();
}

const Token& Parser::advance()
{
    const Token& token = peek();
    if (pos_ + 1 < tokens_.size())
        ++pos_;
    return token;
}

bool Parser::acceptWord(QStringView word)
{
    if (!peek().isWord(word))
        return false;
    advance();
    return true;
}

bool Parser::acceptSymbol(QStringView symbol)
{
    if (!peek().isSymbol(symbol))
        return false;
    advance();
    return true;
}

const Token& Parser::expectWord(QStringView word)
{
    if (!peek().isWord(word))
        unexpected(word.toString());
    return advance();
}

const Token& Parser::expectSymbol(QStringView symbol)
{
    if (!peek().isSymbol(symbol))
        unexpected(QStringLiteral("'%1'").arg(symbol));
    return advance();
}

void Parser::fail(const QString& message, const Token& at) const
{
    throw TranslateFailure(message, at.where);
}

void Parser::unsupported(const QString& construct, const Token& at) const
{
    throw TranslateFailure(construct + QStringLiteral(" is not supported"), at.where);
}

void Parser::unexpected(const QString& expected) const
{
    fail(QStringLiteral("expected %1 but found %2").arg(expected, describe(peek())), peek());
}

void Parser::expectStatementEnd()
{
    if (peek().isSymbol(u";"))
        fail(QStringLiteral("';' after the statement (Oracle refuses it outside a block)"), peek());
    if (peek().kind != TokenKind::End)
        unexpected(QStringLiteral("the end of the statement"));
}

// ---- statements -------------------------------------------------------------------------------

Statement Parser::parseStatement()
{
    const Token& first = peek();
    if (first.isWord(u"SELECT"))
        return parseSelectStatement();
    if (first.isWord(u"INSERT"))
        return parseInsert();
    if (first.isWord(u"DELETE"))
        return parseDelete();
    if (first.isWord(u"UPDATE"))
        return parseUpdate();
    if (first.isWord(u"BEGIN"))
        return parseBlock();
    if (first.isWord(u"SET"))
        return parseSetRole();
    if (first.isWord(u"WITH"))
        unsupported(QStringLiteral("WITH clause"), first);
    if (first.isWord(u"DECLARE"))
        unsupported(QStringLiteral("PL/SQL block with DECLARE"), first);
    if (first.kind == TokenKind::Word)
        unsupported(QStringLiteral("%1 statement").arg(first.text), first);
    if (first.kind == TokenKind::End)
        fail(QStringLiteral("empty statement"), first);
    unexpected(QStringLiteral("a statement"));
}

SelectStatement Parser::parseSelectStatement()
{
    SelectStatement statement;
    statement.query = parseQuery();
    expectStatementEnd();
    return statement;
}

InsertStatement Parser::parseInsert()
{
    InsertStatement statement;
    statement.where = advance().where;
    if (peek().isWord(u"ALL") || peek().isWord(u"FIRST"))
        unsupported(QStringLiteral("multi-table INSERT"), peek());
    expectWord(u"INTO");
    statement.table = parseTableName();
    if (peek().kind == TokenKind::QuotedName || !endsItem(peek()))
        advance();  // a table alias only RETURNING could use

    if (peek().isSymbol(u"(") && !peek(1).isWord(u"SELECT")) {
        advance();
        do {
            DottedName column = parseDottedName();
            if (column.size() > 2)
                fail(QStringLiteral("expected a column name"), peek());
            statement.columns.push_back(column.back());
        } while (acceptSymbol(u","));
        expectSymbol(u")");
    }

    const Token& source = peek();
    if (acceptWord(u"VALUES")) {
        expectSymbol(u"(");
        do {
            statement.values.push_back(parseValue("VALUES"));
        } while (acceptSymbol(u","));
        expectSymbol(u")");
        if (!statement.columns.empty() && statement.columns.size() != statement.values.size()) {
            fail(QStringLiteral("INSERT names %1 columns but gives %2 values")
                     .arg(statement.columns.size())
                     .arg(statement.values.size()),
                 source);
        }
    } else if (peek().isWord(u"SELECT")) {
        statement.query = parseQuery();
    } else if (peek().isSymbol(u"(") && peek(1).isWord(u"SELECT")) {
        advance();
        statement.query = parseQuery();
        expectSymbol(u")");
    } else {
        unexpected(QStringLiteral("VALUES or SELECT"));
    }

    if (peek().isWord(u"RETURNING") || peek().isWord(u"RETURN"))
        unsupported(QStringLiteral("RETURNING clause"), peek());
    if (peek().isWord(u"LOG"))
        unsupported(QStringLiteral("LOG ERRORS clause"), peek());
    expectStatementEnd();
    return statement;
}

DeleteStatement Parser::parseDelete()
{
    DeleteStatement statement;
    advance();
    acceptWord(u"FROM");
    statement.target = parseTargetTable();
    if (acceptWord(u"WHERE"))
        statement.where = parseCondition("WHERE");
    if (peek().isWord(u"RETURNING") || peek().isWord(u"RETURN"))
        unsupported(QStringLiteral("RETURNING clause"), peek());
    expectStatementEnd();
    return statement;
}

UpdateStatement Parser::parseUpdate()
{
    UpdateStatement statement;
    advance();
    statement.target = parseTargetTable();
    expectWord(u"SET");
    do {
        if (peek().isSymbol(u"("))
            unsupported(QStringLiteral("SET of a column list"), peek());
        Assignment assignment;
        assignment.column = parseDottedName();
        expectSymbol(u"=");
        if (peek().isWord(u"DEFAULT"))
            unsupported(QStringLiteral("SET column = DEFAULT"), peek());
        assignment.value = parseValue("SET");
        statement.assignments.push_back(std::move(assignment));
    } while (acceptSymbol(u","));
    if (acceptWord(u"WHERE"))
        statement.where = parseCondition("WHERE");
    if (peek().isWord(u"RETURNING") || peek().isWord(u"RETURN"))
        unsupported(QStringLiteral("RETURNING clause"), peek());
    expectStatementEnd();
    return statement;
}

// BEGIN proc; pkg.proc(args); END;
BlockStatement Parser::parseBlock()
{
    static const QSet<QString> plsqlWords{
        QStringLiteral("IF"), QStringLiteral("FOR"), QStringLiteral("WHILE"), QStringLiteral("LOOP"),
        QStringLiteral("NULL"), QStringLiteral("DECLARE"), QStringLiteral("BEGIN"), QStringLiteral("RETURN"),
        QStringLiteral("RAISE"), QStringLiteral("EXECUTE"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
        QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
        QStringLiteral("CASE"), QStringLiteral("GOTO"), QStringLiteral("EXIT"), QStringLiteral("OPEN"),
        QStringLiteral("FETCH"), QStringLiteral("CLOSE"), QStringLiteral("EXCEPTION"), QStringLiteral("MERGE"),
    };

    BlockStatement block;
    advance();
    while (!peek().isWord(u"END")) {
        const Token& start = peek();
        if (start.kind == TokenKind::Word && plsqlWords.contains(start.text))
            unsupported(QStringLiteral("PL/SQL %1 inside a block").arg(start.text), start);
        if (!start.isName())
            unexpected(QStringLiteral("a procedure call or END"));
        DottedName name = parseDottedName();
        if (peek().isSymbol(u":="))
            unsupported(QStringLiteral("PL/SQL assignment"), peek());
        FunctionCall call;
        if (peek().isSymbol(u"("))
            call = parseCallArguments(std::move(name), start, CallSite::Block);
        else
            call.name = std::move(name);
        block.calls.push_back(std::move(call));
        block.positions.push_back(start.where);
        if (!acceptSymbol(u";"))
            unexpected(QStringLiteral("';' after the procedure call"));
    }
    if (block.calls.empty())
        fail(QStringLiteral("empty block"), peek());
    advance();
    if (!acceptSymbol(u";"))
        unexpected(QStringLiteral("';' after END"));
    if (peek().kind != TokenKind::End)
        unexpected(QStringLiteral("the end of the statement"));
    return block;
}

// The password never appears in a message: errors after IDENTIFIED BY say only what was
// expected.
SetRoleStatement Parser::parseSetRole()
{
    SetRoleStatement statement;
    advance();
    if (!peek().isWord(u"ROLE")) {
        if (peek().kind == TokenKind::Word)
            unsupported(QStringLiteral("SET %1 statement").arg(peek().text), peek());
        unexpected(QStringLiteral("ROLE"));
    }
    advance();
    const Token& role = peek();
    if (role.isWord(u"ALL") || role.isWord(u"NONE"))
        unsupported(QStringLiteral("SET ROLE %1").arg(role.text), role);
    if (!role.isName())
        unexpected(QStringLiteral("a role name"));
    statement.role = advance().text;
    if (peek().isSymbol(u","))
        unsupported(QStringLiteral("SET ROLE with more than one role"), peek());
    if (peek().kind == TokenKind::End)
        return statement;
    if (!acceptWord(u"IDENTIFIED") || !acceptWord(u"BY"))
        fail(QStringLiteral("expected IDENTIFIED BY after the role name"), peek());
    const Token& password = peek();
    if (!password.isName())
        fail(QStringLiteral("expected the role password as one word or one quoted name after IDENTIFIED BY"),
             password);
    statement.password = password.kind == TokenKind::Word ? password.source : password.text;
    advance();
    if (peek().kind != TokenKind::End)
        fail(QStringLiteral("expected the end of the statement after the role password"), peek());
    return statement;
}

// ---- queries ----------------------------------------------------------------------------------

QueryPtr Parser::parseQuery()
{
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
    if (!peek().isName() || (peek().kind == TokenKind::Word && reservedWords().contains(peek().text)))
        unexpected(QStringLiteral("a table name"));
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

// ---- expressions ------------------------------------------------------------------------------

ExprPtr Parser::parseCondition(const char* context)
{
    ExprPtr expr = parseOr();
    requireCondition(*expr, context);
    return expr;
}

ExprPtr Parser::parseValue(const char* context)
{
    ExprPtr expr = parseOr();
    requireValue(*expr, context);
    return expr;
}

void Parser::requireValue(const Expr& expr, const char* context) const
{
    if (expr.isCondition()) {
        throw TranslateFailure(QStringLiteral("a condition where %1 expects a value").arg(QLatin1String(context)),
                               expr.where);
    }
}

void Parser::requireCondition(const Expr& expr, const char* context) const
{
    if (!expr.isCondition()) {
        throw TranslateFailure(QStringLiteral("a value where %1 expects a condition").arg(QLatin1String(context)),
                               expr.where);
    }
}

ExprPtr Parser::parseOr()
{
    const NestingGuard level(*this);
    ExprPtr left = parseAnd();
    while (peek().isWord(u"OR")) {
        advance();
        ExprPtr right = parseAnd();
        requireCondition(*left, "OR");
        requireCondition(*right, "OR");
        const SourcePosition where = left->where;
        left = makeExpr(BinaryOp{BinaryOperator::Or, std::move(left), std::move(right)}, where);
    }
    return left;
}

ExprPtr Parser::parseAnd()
{
    ExprPtr left = parseNot();
    while (peek().isWord(u"AND")) {
        advance();
        ExprPtr right = parseNot();
        requireCondition(*left, "AND");
        requireCondition(*right, "AND");
        const SourcePosition where = left->where;
        left = makeExpr(BinaryOp{BinaryOperator::And, std::move(left), std::move(right)}, where);
    }
    return left;
}

ExprPtr Parser::parseNot()
{
    if (!peek().isWord(u"NOT"))
        return parsePredicate();
    const NestingGuard level(*this);
    const SourcePosition where = advance().where;
    ExprPtr operand = parseNot();
    requireCondition(*operand, "NOT");
    return makeExpr(UnaryOp{UnaryOperator::Not, std::move(operand)}, where);
}

ExprPtr Parser::parsePredicate()
{
    ExprPtr left = parseAdditive();
    const Token& op = peek();
    const SourcePosition where = left->where;

    if (isComparison(op)) {
        advance();
        if (peek().isWord(u"ANY") || peek().isWord(u"SOME") || peek().isWord(u"ALL"))
            unsupported(QStringLiteral("comparison with %1").arg(peek().text), peek());
        ExprPtr right = parseAdditive();
        requireValue(*left, "a comparison");
        requireValue(*right, "a comparison");
        return makeExpr(BinaryOp{comparisonOperator(op.text), std::move(left), std::move(right)}, where);
    }

    bool negated = false;
    if (op.isWord(u"NOT")
        && (peek(1).isWord(u"IN") || peek(1).isWord(u"LIKE") || peek(1).isWord(u"BETWEEN"))) {
        advance();
        negated = true;
    }
    const Token& keyword = peek();
    if (keyword.isWord(u"IN"))
        return parseIn(std::move(left), negated, where);
    if (keyword.isWord(u"BETWEEN"))
        return parseBetween(std::move(left), negated, where);
    if (keyword.isWord(u"LIKE"))
        return parseLike(std::move(left), negated, where);
    if (keyword.isWord(u"LIKEC") || keyword.isWord(u"LIKE2") || keyword.isWord(u"LIKE4"))
        unsupported(keyword.text, keyword);
    if (keyword.isWord(u"IS"))
        return parseIsNull(std::move(left), where);
    return left;
}

ExprPtr Parser::parseIn(ExprPtr subject, bool negated, SourcePosition where)
{
    advance();
    requireValue(*subject, "IN");
    expectSymbol(u"(");
    if (peek().isWord(u"SELECT")) {
        QueryPtr query = parseQuery();
        expectSymbol(u")");
        return makeExpr(InSubquery{std::move(subject), std::move(query), negated}, where);
    }
    InList in{std::move(subject), {}, negated};
    do {
        in.items.push_back(parseValue("an IN list"));
    } while (acceptSymbol(u","));
    expectSymbol(u")");
    return makeExpr(std::move(in), where);
}

ExprPtr Parser::parseBetween(ExprPtr subject, bool negated, SourcePosition where)
{
    advance();
    requireValue(*subject, "BETWEEN");
    ExprPtr low = parseAdditive();
    requireValue(*low, "BETWEEN");
    expectWord(u"AND");
    ExprPtr high = parseAdditive();
    requireValue(*high, "BETWEEN");
    return makeExpr(Between{std::move(subject), std::move(low), std::move(high), negated}, where);
}

ExprPtr Parser::parseLike(ExprPtr subject, bool negated, SourcePosition where)
{
    advance();
    requireValue(*subject, "LIKE");
    ExprPtr pattern = parseAdditive();
    requireValue(*pattern, "LIKE");
    ExprPtr escape;
    if (acceptWord(u"ESCAPE")) {
        escape = parseAdditive();
        requireValue(*escape, "ESCAPE");
    }
    return makeExpr(Like{std::move(subject), std::move(pattern), std::move(escape), negated}, where);
}

ExprPtr Parser::parseIsNull(ExprPtr subject, SourcePosition where)
{
    advance();
    requireValue(*subject, "IS NULL");
    const bool negated = acceptWord(u"NOT");
    if (!peek().isWord(u"NULL")) {
        if (peek().kind == TokenKind::Word)
            unsupported(QStringLiteral("IS %1").arg(peek().text), peek());
        unexpected(QStringLiteral("NULL"));
    }
    advance();
    return makeExpr(IsNull{std::move(subject), negated}, where);
}

// + - and || share one precedence level in Oracle, evaluated left to right.
ExprPtr Parser::parseAdditive()
{
    ExprPtr left = parseMultiplicative();
    for (;;) {
        BinaryOperator op;
        if (peek().isSymbol(u"+"))
            op = BinaryOperator::Add;
        else if (peek().isSymbol(u"-"))
            op = BinaryOperator::Subtract;
        else if (peek().isSymbol(u"||"))
            op = BinaryOperator::Concat;
        else
            return left;
        const Token& opToken = advance();
        ExprPtr right = parseMultiplicative();
        requireValue(*left, qPrintable(opToken.text));
        requireValue(*right, qPrintable(opToken.text));
        const SourcePosition where = left->where;
        left = makeExpr(BinaryOp{op, std::move(left), std::move(right)}, where);
    }
}

ExprPtr Parser::parseMultiplicative()
{
    ExprPtr left = parseUnary();
    for (;;) {
        BinaryOperator op;
        if (peek().isSymbol(u"*"))
            op = BinaryOperator::Multiply;
        else if (peek().isSymbol(u"/"))
            op = BinaryOperator::Divide;
        else
            return left;
        advance();
        ExprPtr right = parseUnary();
        requireValue(*left, op == BinaryOperator::Multiply ? "'*'" : "'/'");
        requireValue(*right, op == BinaryOperator::Multiply ? "'*'" : "'/'");
        const SourcePosition where = left->where;
        left = makeExpr(BinaryOp{op, std::move(left), std::move(right)}, where);
    }
}

ExprPtr Parser::parseUnary()
{
    const Token& sign = peek();
    if (sign.isSymbol(u"-") || sign.isSymbol(u"+")) {
        const NestingGuard level(*this);
        advance();
        ExprPtr operand = parseUnary();
        requireValue(*operand, "a sign");
        const UnaryOperator op = sign.text == u"-" ? UnaryOperator::Minus : UnaryOperator::Plus;
        return makeExpr(UnaryOp{op, std::move(operand)}, sign.where);
    }
    if (sign.isWord(u"PRIOR"))
        unsupported(QStringLiteral("hierarchical query (PRIOR)"), sign);
    return parsePrimary();
}

ExprPtr Parser::parsePrimary()
{
    const Token& token = peek();
    switch (token.kind) {
    case TokenKind::Number:
        advance();
        return makeExpr(NumberLiteral{token.text}, token.where);
    case TokenKind::String:
        advance();
        // Oracle has no empty string: '' is NULL.
        if (token.text.isEmpty())
            return makeExpr(NullLiteral{}, token.where);
        return makeExpr(StringLiteral{token.text}, token.where);
    case TokenKind::Bind:
        advance();
        return makeExpr(BindVariable{token.text}, token.where);
    case TokenKind::QuotedName:
        return parseNameOrCall();
    case TokenKind::Symbol:
        if (token.isSymbol(u"("))
            return parseParenthesized();
        break;
    case TokenKind::Word: {
        static const QSet<QString> pseudoColumns{
            QStringLiteral("ROWNUM"), QStringLiteral("ROWID"), QStringLiteral("LEVEL"),
            QStringLiteral("CONNECT_BY_ISLEAF"), QStringLiteral("CONNECT_BY_ISCYCLE"),
            QStringLiteral("CONNECT_BY_ROOT"), QStringLiteral("ORA_ROWSCN"), QStringLiteral("SYSTIMESTAMP"),
            QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIMESTAMP"), QStringLiteral("LOCALTIMESTAMP"),
            QStringLiteral("UID"),
        };
        if (token.isWord(u"NULL")) {
            advance();
            return makeExpr(NullLiteral{}, token.where);
        }
        if (token.isWord(u"CASE"))
            return parseCase();
        if (token.isWord(u"EXISTS"))
            return parseExists();
        if (pseudoColumns.contains(token.text))
            unsupported(token.text, token);
        if ((token.isWord(u"DATE") || token.isWord(u"TIMESTAMP") || token.isWord(u"INTERVAL"))
            && peek(1).kind == TokenKind::String) {
            unsupported(QStringLiteral("%1 literal").arg(token.text), token);
        }
        if (token.isWord(u"SYSDATE") || token.isWord(u"USER") || !reservedWords().contains(token.text))
            return parseNameOrCall();
        break;
    }
    default:
        break;
    }
    unexpected(QStringLiteral("an expression"));
}

ExprPtr Parser::parseParenthesized()
{
    const Token& open = advance();
    if (peek().isWord(u"SELECT")) {
        QueryPtr query = parseQuery();
        expectSymbol(u")");
        return makeExpr(ScalarSubquery{std::move(query)}, open.where);
    }
    if (peek().isWord(u"WITH"))
        unsupported(QStringLiteral("WITH clause"), peek());
    ExprPtr inner = parseOr();
    if (peek().isSymbol(u","))
        unsupported(QStringLiteral("expression list in parentheses"), open);
    expectSymbol(u")");
    return inner;
}

ExprPtr Parser::parseCase()
{
    const SourcePosition where = advance().where;
    CaseExpr expr;
    if (!peek().isWord(u"WHEN"))
        expr.subject = parseValue("CASE");
    while (acceptWord(u"WHEN")) {
        CaseWhen when;
        when.when = expr.subject ? parseValue("WHEN") : parseCondition("WHEN");
        expectWord(u"THEN");
        when.then = parseValue("THEN");
        expr.whens.push_back(std::move(when));
    }
    if (expr.whens.empty())
        unexpected(QStringLiteral("WHEN"));
    if (acceptWord(u"ELSE"))
        expr.otherwise = parseValue("ELSE");
    expectWord(u"END");
    return makeExpr(std::move(expr), where);
}

ExprPtr Parser::parseExists()
{
    const SourcePosition where = advance().where;
    expectSymbol(u"(");
    if (!peek().isWord(u"SELECT"))
        unexpected(QStringLiteral("SELECT"));
    QueryPtr query = parseQuery();
    expectSymbol(u")");
    return makeExpr(Exists{std::move(query)}, where);
}

ExprPtr Parser::parseNameOrCall()
{
    const Token& start = peek();
    DottedName name = parseDottedName();
    if (peek().isSymbol(u"@"))
        unsupported(QStringLiteral("database link (@)"), peek());
    if (name.size() > 3)
        fail(QStringLiteral("a name has at most three parts, found %1").arg(dottedText(name)), start);
    const NamePart& last = name.back();
    if (name.size() > 1 && !last.quoted) {
        if (last.text == u"NEXTVAL" || last.text == u"CURRVAL")
            unsupported(QStringLiteral("sequence %1").arg(last.text), start);
        if (last.text == u"ROWID" || last.text == u"ROWNUM")
            unsupported(last.text, start);
    }
    if (peek().isSymbol(u"(")) {
        FunctionCall call = parseCallArguments(std::move(name), start, CallSite::Expression);
        return makeExpr(std::move(call), start.where);
    }
    NameRef ref{std::move(name), false};
    if (peek().kind == TokenKind::OuterJoinMark) {
        advance();
        ref.outerJoinMark = true;
    }
    return makeExpr(std::move(ref), start.where);
}

FunctionCall Parser::parseCallArguments(DottedName name, const Token& nameToken, CallSite site)
{
    const BuiltinFunction* builtin = nullptr;
    if (name.size() == 1 && site == CallSite::Expression) {
        builtin = name.front().quoted ? nullptr : BuiltinFunction::find(name.front().text);
        if (!builtin)
            unsupported(QStringLiteral("function %1").arg(name.front().text), nameToken);
    }
    const bool aggregate = builtin && builtin->kind == BuiltinFunction::Kind::Aggregate;
    const QString shownName = dottedText(name);

    FunctionCall call;
    call.name = std::move(name);
    expectSymbol(u"(");
    if (!peek().isSymbol(u")")) {
        if (aggregate && (acceptWord(u"DISTINCT") || acceptWord(u"UNIQUE")))
            call.distinct = true;
        else if (aggregate)
            acceptWord(u"ALL");
        if (builtin && shownName == u"TRIM"
            && (peek().isWord(u"LEADING") || peek().isWord(u"TRAILING") || peek().isWord(u"BOTH"))) {
            unsupported(QStringLiteral("TRIM with %1").arg(peek().text), peek());
        }
        if (shownName == u"COUNT" && peek().isSymbol(u"*")) {
            advance();
            call.starArgument = true;
        } else {
            do {
                call.args.push_back(parseValue("a function argument"));
                if (peek().isSymbol(u"=>"))
                    unsupported(QStringLiteral("named argument (=>)"), peek());
            } while (acceptSymbol(u","));
        }
        if (shownName == u"TRIM" && peek().isWord(u"FROM"))
            unsupported(QStringLiteral("TRIM with FROM"), peek());
        if (!peek().isSymbol(u")"))
            unexpected(QStringLiteral("',' or ')' in the arguments of %1").arg(shownName));
    }
    advance();

    if (builtin) {
        const int count = call.starArgument ? 1 : static_cast<int>(call.args.size());
        if (count < builtin->minArgs || count > builtin->maxArgs) {
            const QString expected = builtin->minArgs == builtin->maxArgs
                                         ? QString::number(builtin->minArgs)
                                         : QStringLiteral("%1 to %2").arg(builtin->minArgs).arg(builtin->maxArgs);
            fail(QStringLiteral("%1 takes %2 arguments, found %3").arg(shownName, expected).arg(count), nameToken);
        }
    }
    if (peek().isWord(u"KEEP"))
        unsupported(QStringLiteral("KEEP (DENSE_RANK ...)"), peek());
    if (peek().isWord(u"WITHIN"))
        unsupported(QStringLiteral("WITHIN GROUP"), peek());
    if (peek().isWord(u"OVER")) {
        if (!builtin || builtin->kind == BuiltinFunction::Kind::Scalar)
            unsupported(QStringLiteral("OVER after %1").arg(shownName), peek());
        call.over = parseWindow(call, nameToken);
    } else if (builtin && builtin->kind == BuiltinFunction::Kind::Ranking) {
        fail(QStringLiteral("%1 needs OVER (...)").arg(shownName), nameToken);
    }
    return call;
}

std::unique_ptr<WindowClause> Parser::parseWindow(const FunctionCall& call, const Token& nameToken)
{
    if (call.distinct)
        unsupported(QStringLiteral("DISTINCT in an analytic function"), nameToken);
    advance();
    expectSymbol(u"(");
    auto window = std::make_unique<WindowClause>();
    if (acceptWord(u"PARTITION")) {
        expectWord(u"BY");
        do {
            window->partitionBy.push_back(parseValue("PARTITION BY"));
        } while (acceptSymbol(u","));
    }
    if (peek().isWord(u"ORDER")) {
        advance();
        expectWord(u"BY");
        do {
            window->orderBy.push_back(parseOrderItem());
        } while (acceptSymbol(u","));
    }
    if (peek().isWord(u"ROWS") || peek().isWord(u"RANGE") || peek().isWord(u"GROUPS"))
        unsupported(QStringLiteral("window frame (%1)").arg(peek().text), peek());
    expectSymbol(u")");
    return window;
}

DottedName Parser::parseDottedName()
{
    DottedName name;
    name.push_back(parseNamePart("a name"));
    while (peek().isSymbol(u".") && peek(1).isName()) {
        advance();
        name.push_back(parseNamePart("a name"));
    }
    return name;
}

NamePart Parser::parseNamePart(const char* what)
{
    const Token& token = peek();
    if (!token.isName())
        unexpected(QLatin1String(what));
    advance();
    return NamePart{token.text, token.kind == TokenKind::QuotedName};
}

} // namespace hostdb::oracle
