/*
 * Turns a whole statement into its tree: parseStatement looks at the first word without consuming
 * it and hands over to the method for that kind, which consumes the word itself. Queries, table
 * names and targets are read by the query methods of the same Parser. Each of these methods also
 * checks that nothing follows the statement, through expectStatementEnd or by testing for the End
 * token. Errors leave through fail, unexpected or unsupported, and the code after such a call
 * counts on it not returning.
 */
#include "hostdb/translator/Parser.h"

#include "hostdb/translator/Keywords.h"

// Statements: SELECT, INSERT, DELETE, UPDATE, a block of procedure calls and SET ROLE.

namespace hostdb::oracle {

// The words that are handled or have a message of their own are tested first; the general Word
// case behind them would otherwise claim them as unsupported. The last call has no return after
// it, so unexpected must not come back.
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
    // advance() hands back the token it consumed, here INSERT, whose position stands for the
    // statement.
    statement.where = advance().where;
    if (peek().isWord(u"ALL") || peek().isWord(u"FIRST"))
        unsupported(QStringLiteral("multi-table INSERT"), peek());
    expectWord(u"INTO");
    statement.table = parseTableName();
    if (peek().kind == TokenKind::QuotedName || !endsItem(peek()))
        advance(); // a table alias only RETURNING could use

    // A parenthesis opens a column list unless SELECT follows it; INSERT INTO T (SELECT ...) is
    // left for the source branch below.
    if (peek().isSymbol(u"(") && !peek(1).isWord(u"SELECT")) {
        advance();
        do {
            // A column may be written as T.C; the last part is kept, and three parts or more are
            // refused.
            DottedName column = parseDottedName();
            if (column.size() > 2)
                fail(QStringLiteral("expected a column name"), peek());
            statement.columns.push_back(column.back());
        } while (acceptSymbol(u","));
        expectSymbol(u")");
    }

    // Remembered before the values are read, so that a count mismatch is reported at VALUES.
    const Token& source = peek();
    if (acceptWord(u"VALUES")) {
        expectSymbol(u"(");
        do {
            statement.values.push_back(parseValue("VALUES"));
        } while (acceptSymbol(u","));
        expectSymbol(u")");
        // Without a column list the number of columns is not known here, so the count is compared
        // just when columns are named: (A, B) VALUES (1) fails with 2 columns and 1 value.
        if (!statement.columns.empty() && statement.columns.size() != statement.values.size()) {
            fail(QStringLiteral("INSERT names %1 columns but gives %2 values")
                     .arg(statement.columns.size())
                     .arg(statement.values.size()),
                 source);
        }
    } else if (peek().isWord(u"SELECT")) {
        // Either query or values is filled, depending on the branch; the other stays null or
        // empty, which is how the two forms are told apart.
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

// The optional WHERE of a DELETE or UPDATE (null without one), then the statement's end.
ExprPtr Parser::parseDmlEnd()
{
    ExprPtr where;
    if (acceptWord(u"WHERE"))
        where = parseCondition("WHERE");
    if (peek().isWord(u"RETURNING") || peek().isWord(u"RETURN"))
        unsupported(QStringLiteral("RETURNING clause"), peek());
    expectStatementEnd();
    return where;
}

DeleteStatement Parser::parseDelete()
{
    DeleteStatement statement;
    advance();
    // FROM is optional: DELETE T and DELETE FROM T give the same tree.
    acceptWord(u"FROM");
    statement.target = parseTargetTable();
    statement.where = parseDmlEnd();
    return statement;
}

UpdateStatement Parser::parseUpdate()
{
    UpdateStatement statement;
    advance();
    statement.target = parseTargetTable();
    expectWord(u"SET");
    do {
        // SET (A, B) = (SELECT ...) begins with a parenthesis. The test sits inside the loop, so
        // it also catches a column list after a comma.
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
    statement.where = parseDmlEnd();
    return statement;
}

// BEGIN proc; pkg.proc(args); END;
BlockStatement Parser::parseBlock()
{
    BlockStatement block;
    advance();
    // One round reads one call with its semicolon and appends to both calls and positions, so the
    // entries at the same index belong together. A token that cannot start a name is refused, so a
    // block without END stops at the end of the text instead of looping.
    while (!peek().isWord(u"END")) {
        const Token& start = peek();
        // Tested on unquoted words, so a procedure whose quoted name looks like a PL/SQL keyword
        // can still be called.
        if (start.kind == TokenKind::Word && startsPlsqlStatement(start.text))
            unsupported(QStringLiteral("PL/SQL %1 inside a block").arg(start.text), start);
        if (!start.isName())
            unexpected(QStringLiteral("a procedure call or END"));
        DottedName name = parseDottedName();
        // Has to be tested before the semicolon, or X := 1 would be reported as a call lacking its
        // semicolon.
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
    // Checked while END is still the current token, so the message points at it.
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
    // Without IDENTIFIED BY the password stays empty.
    if (peek().kind == TokenKind::End)
        return statement;
    if (!acceptWord(u"IDENTIFIED") || !acceptWord(u"BY"))
        fail(QStringLiteral("expected IDENTIFIED BY after the role name"), peek());
    const Token& password = peek();
    if (!password.isName())
        fail(QStringLiteral("expected the role password as one word or one quoted name after IDENTIFIED BY"), password);
    // An unquoted password is taken from source, with the letter case as typed, because text is
    // the folded form that names use. For a quoted one text is taken.
    statement.password = password.kind == TokenKind::Word ? password.source : password.text;
    advance();
    if (peek().kind != TokenKind::End)
        fail(QStringLiteral("expected the end of the statement after the role password"), peek());
    return statement;
}

} // namespace hostdb::oracle
