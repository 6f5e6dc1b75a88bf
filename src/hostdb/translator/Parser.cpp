/*
 * Keeps a cursor, pos_, on the token list and gives the grammar its few ways to move it: peek
 * looks, advance steps, the accept calls step only on a match, and the expect calls step or throw.
 * The cursor stops at the last token, so the list must hold at least one. Errors carry the
 * position of the token they are about.
 */
#include "hostdb/translator/Parser.h"

#include "hostdb/translator/TranslateFailure.h"

// The parser's token access, its errors and the dotted names every part of the grammar reads.

namespace hostdb::oracle {

namespace {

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

Parser::Parser(std::vector<Token> tokens) : tokens_(std::move(tokens))
{}

const Token& Parser::peek(std::size_t ahead) const
{
    const std::size_t at = pos_ + ahead;
    // Looking past the end yields the last token, so callers may look ahead without checking the
    // length.
    return at < tokens_.size() ? tokens_[at] : tokens_.back();
}

const Token& Parser::advance()
{
    const Token& token = peek();
    // The last token is returned but not passed, which keeps pos_ a valid index. The reference
    // points into tokens_, so it still names the consumed token after the cursor has moved.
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
    // Tested ahead of the general case to give a message that says why the semicolon is refused.
    if (peek().isSymbol(u";"))
        fail(QStringLiteral("';' after the statement (Oracle refuses it outside a block)"), peek());
    if (peek().kind != TokenKind::End)
        unexpected(QStringLiteral("the end of the statement"));
}

DottedName Parser::parseDottedName()
{
    DottedName name;
    name.push_back(parseNamePart("a name"));
    // The dot is taken only when a name follows it, so in e.* the name ends at e and the dot is
    // left for the caller.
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
    // The quoted flag travels with the text because later checks treat quoted names as plain
    // identifiers, not as keywords or built-ins.
    return NamePart{token.text, token.kind == TokenKind::QuotedName};
}

} // namespace hostdb::oracle
