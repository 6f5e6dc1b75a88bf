#pragma once

#include <QString>
#include <QStringList>

namespace r01tool {

// r01 sql --settings FILE [--company N] [--param NAME=VALUE]... STATEMENT
// Connects through the data module exactly as the library does (deployment settings, session
// set-up with company N), runs one Oracle-dialect statement and prints its rows as CSV on
// standard output; a statement without rows prints the affected row count on standard error.
class SqlCommand {
public:
    static int run(const QStringList& arguments);

    // Whether the statement's first word (after comments and parentheses) is SELECT or WITH.
    static bool returnsRows(const QString& statement);
};

} // namespace r01tool
