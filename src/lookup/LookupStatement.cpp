/*
 * Assembles the dialogs' SQL as a list of lines and edits it in place, so a new filter or ordering
 * needs no parsing of the caller's text. Both editing steps find their position with
 * lastMarkerLine and put back the marker they remove, which keeps the list ready for the next
 * edit.
 */
#include "lookup/LookupStatement.h"

namespace lookup {

namespace {

QString orderByLine(const QString& column)
{
    return QStringLiteral("ORDER BY ") + LookupStatement::quotedName(column);
}

} // namespace

QStringList LookupStatement::single(const QString& sql, const QString& orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), QLatin1String(kWhereMarker),
                      QLatin1String(kOrderByMarker)};
    const QString order = orderField.trimmed();
    if (!order.isEmpty())
        lines << orderByLine(order);
    return lines;
}

QStringList LookupStatement::multiSelect(const QString& sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), QLatin1String(kWhereMarker),
            QLatin1String(kOrderByMarker)};
}

QString LookupStatement::quotedName(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

int LookupStatement::lastMarkerLine(const QStringList& lines, const char* marker)
{
    // The scan runs on to the end so that the last match wins, as the caller's statement stands
    // ahead of the real markers.
    int found = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i) == QLatin1String(marker))
            found = i;
    }
    return found;
}

void LookupStatement::setFilter(QStringList& lines, const QString& filterLine)
{
    const int where = lastMarkerLine(lines, kWhereMarker);
    const int orderBy = lastMarkerLine(lines, kOrderByMarker);
    if (orderBy > where)
        lines.remove(where, orderBy - where);
    lines.insert(where, QLatin1String(kWhereMarker));
    lines.insert(where + 1, filterLine);
}

void LookupStatement::setOrder(QStringList& lines, const QString& column)
{
    const int orderBy = lastMarkerLine(lines, kOrderByMarker);
    lines.erase(lines.begin() + orderBy, lines.end());
    lines << QLatin1String(kOrderByMarker) << orderByLine(column);
}

} // namespace lookup
