#pragma once

#include "hostdb/translator/Token.h"

#include <QString>

namespace hostdb::oracle {

// The parser's tables of words (upper case, as the tokenizer gives them).

// Oracle's reserved words: none can name a table, a column or an alias without quotes.
bool isReservedWord(const QString& word);

// Whether a token met after a select-list item or a table ends it rather than being its alias:
// anything but a word, a reserved word, or a keyword that may name a column but starts the next
// clause (JOIN, OVER, NULLS...).
bool endsItem(const Token& token);

// Words that start PL/SQL other than a procedure call inside BEGIN ... END.
bool startsPlsqlStatement(const QString& word);

// Pseudo-columns and clock functions the dialect does not cover (ROWNUM, SYSTIMESTAMP...).
bool isPseudoColumn(const QString& word);

} // namespace hostdb::oracle
