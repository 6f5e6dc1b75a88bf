/*
 * Turns statement text into a token list in a single forward pass. run() skips blanks and
 * comments, looks at the next character and hands over to the reader for that kind of token. The
 * readers share the cursor and the line and column counters, and move them through take() alone,
 * so positions stay in step with the text. Each reader notes its start before it takes anything,
 * which gives the token both its place and its source slice. Text that fits no token ends the pass
 * with a TranslateFailure.
 */
#include "hostdb/translator/Tokenizer.h"

#include "hostdb/translator/TranslateFailure.h"

namespace hostdb::oracle {

namespace {

// Letters only: a name that begins with `_`, `$` or `#` goes to readSymbol() and fails there,
// though isWordPart() accepts those characters further on.
bool isWordStart(QChar c)
{
    return c.isLetter();
}
bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}
// ASCII digits only, unlike isLetterOrNumber() in isWordPart(). Another script's digit can
// continue a word but cannot start a number.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

Tokenizer::Tokenizer(const QString& text) : text_(text)
{}

// Past the end this gives a null QChar, which equals none of the characters the readers look for,
// so they can look ahead without checking the length first.
QChar Tokenizer::peek(qsizetype ahead) const
{
    const qsizetype at = pos_ + ahead;
    return at < text_.size() ? text_.at(at) : QChar();
}

// Needs at least one character left, as the index is not checked here. The newline itself still
// belongs to the line it ends; the character after it is column 1 of the next.
QChar Tokenizer::take()
{
    const QChar c = text_.at(pos_++);
    if (c == u'\n') {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    return c;
}

std::vector<Token> Tokenizer::run()
{
    std::vector<Token> tokens;
    // A guess of one token per eight characters; it saves reallocations, and the vector still
    // grows when there are more.
    tokens.reserve(static_cast<std::size_t>(text_.size() / 8));
    while (skipBlanksAndComments()) {
        // A dot starts a number only before a digit: `.5` is one Number, while the dot in `E.NAME`
        // falls through to readSymbol().
        const QChar c = peek();
        if (isWordStart(c))
            tokens.push_back(readWord());
        else if (c == u'\'')
            tokens.push_back(readQuoted(c, TokenKind::String));
        else if (c == u'"')
            tokens.push_back(readQuoted(c, TokenKind::QuotedName));
        else if (isDigit(c) || (c == u'.' && isDigit(peek(1))))
            tokens.push_back(readNumber());
        else if (c == u':')
            tokens.push_back(readBind());
        else
            tokens.push_back(readSymbol());
    }
    // End carries the position after the last character, so that a failure at the end of the text
    // also has a place to point at.
    Token end;
    end.kind = TokenKind::End;
    end.where = position();
    tokens.push_back(end);
    return tokens;
}

// Returns false at the end of the text.
bool Tokenizer::skipBlanksAndComments()
{
    while (pos_ < text_.size()) {
        const QChar c = peek();
        if (c.isSpace()) {
            take();
        } else if (c == u'-' && peek(1) == u'-') {
            // Stops before the newline, which the next round takes as a blank and counts as a
            // line.
            while (pos_ < text_.size() && peek() != u'\n')
                take();
        } else if (c == u'/' && peek(1) == u'*') {
            const SourcePosition start = position();
            take();
            take();
            while (!(peek() == u'*' && peek(1) == u'/')) {
                if (pos_ >= text_.size())
                    throw TranslateFailure(QStringLiteral("unterminated /* comment"), start);
                take();
            }
            take();
            take();
        } else {
            return true;
        }
    }
    return false;
}

Token Tokenizer::readWord()
{
    Token token;
    token.kind = TokenKind::Word;
    token.where = position();
    const qsizetype start = pos_;
    while (pos_ < text_.size() && isWordPart(peek()))
        take();
    token.source = text_.mid(start, pos_ - start);
    token.text = token.source.toUpper();
    return token;
}

// `'it''s'` gives the text it's, while source keeps the outer quotes and the doubled one. An empty
// string literal is a valid token; an empty quoted name is refused after the loop.
Token Tokenizer::readQuoted(QChar quote, TokenKind kind)
{
    Token token;
    token.kind = kind;
    token.where = position();
    const qsizetype start = pos_;
    take();
    for (;;) {
        if (pos_ >= text_.size()) {
            throw TranslateFailure(kind == TokenKind::String ? QStringLiteral("unterminated string literal")
                                                             : QStringLiteral("unterminated quoted name"),
                                   token.where);
        }
        const QChar c = take();
        if (c != quote) {
            // The first quote of a pair is already taken and peek() sees the second, which is
            // added once. In a quoted name the next quote always ends the token.
            token.text += c;
        } else if (kind == TokenKind::String && peek() == quote) {
            token.text += take();
        } else {
            break;
        }
    }
    token.source = text_.mid(start, pos_ - start);
    if (kind == TokenKind::QuotedName && token.text.isEmpty())
        throw TranslateFailure(QStringLiteral("empty quoted name \"\""), token.where);
    return token;
}

Token Tokenizer::readNumber()
{
    Token token;
    token.kind = TokenKind::Number;
    token.where = position();
    const qsizetype start = pos_;
    while (isDigit(peek()))
        take();
    // Two dots in a row are left alone, so `1..5` yields the number 1 and the dots are not
    // swallowed as a decimal point.
    if (peek() == u'.' && peek(1) != u'.') {
        take();
        while (isDigit(peek()))
            take();
    }
    const QChar e = peek();
    // The exponent counts only when a digit follows, directly or after a sign. `1E-3` is one
    // number; in `1EX` the number is 1 and EX becomes a word.
    if ((e == u'e' || e == u'E') && (isDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && isDigit(peek(2))))) {
        take();
        if (!isDigit(peek()))
            take();
        while (isDigit(peek()))
            take();
    }
    token.source = text_.mid(start, pos_ - start);
    token.text = token.source;
    return token;
}

Token Tokenizer::readBind()
{
    Token token;
    token.kind = TokenKind::Bind;
    token.where = position();
    const qsizetype start = pos_;
    take();
    // `:=` begins like a bind variable, so it is recognised here and not in the symbol table of
    // readSymbol().
    if (peek() == u'=') {
        take();
        token.kind = TokenKind::Symbol;
        token.text = QStringLiteral(":=");
        token.source = token.text;
        return token;
    }
    if (isDigit(peek()))
        throw TranslateFailure(QStringLiteral("positional bind variable (write :NAME)"), token.where);
    if (!isWordStart(peek()))
        throw TranslateFailure(QStringLiteral("':' not followed by a bind variable name"), token.where);
    while (pos_ < text_.size() && isWordPart(peek()))
        take();
    token.source = text_.mid(start, pos_ - start);
    // Drops the colon: `:dept` has the text DEPT and the source `:dept`.
    token.text = token.source.mid(1).toUpper();
    return token;
}

// "(+)", blanks allowed inside as Oracle allows them.
bool Tokenizer::atOuterJoinMark() const
{
    qsizetype at = pos_ + 1;
    while (at < text_.size() && text_.at(at).isSpace())
        ++at;
    if (at >= text_.size() || text_.at(at) != u'+')
        return false;
    ++at;
    while (at < text_.size() && text_.at(at).isSpace())
        ++at;
    return at < text_.size() && text_.at(at) == u')';
}

Token Tokenizer::readSymbol()
{
    Token token;
    token.kind = TokenKind::Symbol;
    token.where = position();
    const qsizetype start = pos_;
    const QChar c = peek();
    const QChar next = peek(1);

    // Must come before the single characters, or the mark would split into three symbols. `(+5)`
    // stays an ordinary parenthesis because no `)` follows the plus. The loop needs no end check,
    // since atOuterJoinMark() has already seen the closing one.
    if (c == u'(' && atOuterJoinMark()) {
        while (take() != u')') {
        }
        token.kind = TokenKind::OuterJoinMark;
        token.source = text_.mid(start, pos_ - start);
        token.text = QStringLiteral("(+)");
        return token;
    }

    // Tried before the single characters, so that `<=` does not become `<` and `=`. `|`, `!` and
    // `^` are valid only as part of a pair.
    static const char* const twoCharSymbols[] = {"||", "<=", ">=", "<>", "!=", "^=", "=>"};
    for (const char* symbol : twoCharSymbols) {
        if (c == QLatin1Char(symbol[0]) && next == QLatin1Char(symbol[1])) {
            take();
            take();
            token.text = QString::fromLatin1(symbol);
            token.source = token.text;
            return token;
        }
    }
    static const QString oneCharSymbols = QStringLiteral("(),.;+-*/=<>@");
    if (!oneCharSymbols.contains(c)) {
        throw TranslateFailure(
            QStringLiteral("unexpected character '%1' (U+%2)").arg(c).arg(c.unicode(), 4, 16, QLatin1Char('0')),
            token.where);
    }
    take();
    token.text = c;
    token.source = token.text;
    return token;
}

} // namespace hostdb::oracle
