#pragma once

#include "hostdb/translator/Token.h"

#include <QString>

#include <vector>

namespace hostdb::oracle {

// Splits Oracle statement text into tokens. Comments and blanks are dropped; the list always
// ends with one End token. Throws TranslateFailure on an unterminated quote or comment and on
// characters the dialect does not use.
class Tokenizer {
public:
    explicit Tokenizer(const QString& text);

    std::vector<Token> run();

private:
    QChar peek(qsizetype ahead = 0) const;
    QChar take();
    SourcePosition position() const { return {line_, column_}; }
    bool skipBlanksAndComments();

    Token readWord();
    Token readQuoted(QChar quote, TokenKind kind);
    Token readNumber();
    Token readBind();
    Token readSymbol();
    bool atOuterJoinMark() const;

    const QString& text_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

} // namespace hostdb::oracle
