#pragma once

#include "hostdb/translator/SourcePosition.h"

#include <QString>

namespace hostdb::oracle {

enum class TokenKind {
    Word, // unquoted identifier or keyword; text is upper-cased
    QuotedName, // "Name"; text is the name between the quotes, case kept
    String, // 'text'; text is the value with '' undoubled
    Number, // 12, 1.5, .5, 1E3; text as written
    Bind, // :name; text is the name upper-cased
    Symbol, // ( ) , . ; + - * / || = <> != ^= < <= > >= => := @
    OuterJoinMark, // (+)
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    QString source; // the characters as written, for the names Oracle gives result columns
    SourcePosition where;

    bool isWord(QStringView word) const { return kind == TokenKind::Word && text == word; }
    bool isSymbol(QStringView symbol) const { return kind == TokenKind::Symbol && text == symbol; }
    bool isName() const { return kind == TokenKind::Word || kind == TokenKind::QuotedName; }
};

} // namespace hostdb::oracle
