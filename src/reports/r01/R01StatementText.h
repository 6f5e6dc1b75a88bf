#pragma once

#include <QString>
#include <QStringList>

namespace r01 {

// Statement text as the query component keeps it, line by line. A UTF-8 raw string may start
// and end with a line break (right after its opening, before its closing); those are not
// lines of the statement.
QStringList statementLines(const char* utf8Text);
QStringList statementLines(const QString& text);

// How a SELECT of the host's text writes its keywords: most levels in capitals, the receipts
// level in lower case.
enum class Keywords { Upper, Lower };

// One SELECT laid out the way the host writes its statements: the keywords right-aligned on a
// river, one column, source or grouping key a line, the conditions joined by AND. An item of
// several lines (a nested select) keeps its own layout, moved to where the item starts.
struct SelectText {
    Keywords keywords = Keywords::Upper;
    QStringList columns;
    QStringList sources;
    QStringList conditions;
    QStringList groupBy;

    QString text() const;
};

// A nested select in parentheses followed by its alias, as a source of another select.
QString subquery(const QString& select, const QString& alias);
// Two selects whose rows are put together, duplicates kept; the second starts under the first.
QString unionAll(const QString& first, const QString& second);

} // namespace r01
