#pragma once

#include <QStringList>

namespace r01 {

// Statement text as it is written in the source: one Oracle statement in a UTF-8 raw string,
// kept line by line as the query component keeps it. The first line break (right after the
// raw string's opening) and the last one (before its closing) are not lines of the statement.
QStringList statementLines(const char* utf8Text);

} // namespace r01
