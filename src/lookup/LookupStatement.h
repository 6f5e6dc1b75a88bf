#pragma once

#include <QString>
#include <QStringList>

namespace lookup {

// The lookup dialogs' statement: the caller's SELECT wrapped as one entry of a list of lines,
// with two marker comments that later steps find by scanning, so a search replaces the filter
// and a title click the ordering, each keeping the other. A marker counts only as a whole line
// of its own, as the dialog writes it: the same text inside another line (a column alias in the
// ordering line, the caller's statement) is not a marker.
class LookupStatement {
public:
    static constexpr auto kWhereMarker = "/* Clausula WHERE */";
    static constexpr auto kOrderByMarker = "/* Clausula ORDER BY */";

    // "SELECT * FROM (", sql, ")", both markers, and "ORDER BY" the trimmed, quoted
    // `orderField` when it is not empty.
    static QStringList single(const QString& sql, const QString& orderField);
    // "SELECT T.*  FROM (", sql, ") T ", both markers.
    static QStringList multiSelect(const QString& sql);

    // A column name between double quotes, inner double quotes doubled.
    static QString quotedName(const QString& name);

    // The WHERE marker followed by `filterLine` in place of the marker and any earlier filter,
    // in front of the ORDER BY marker.
    static void setFilter(QStringList& lines, const QString& filterLine);
    // Everything from the ORDER BY marker on becomes the marker and "ORDER BY" the quoted column.
    static void setOrder(QStringList& lines, const QString& column);

    // Index of the last line that is `marker` and nothing else; 0 when none is.
    static int lastMarkerLine(const QStringList& lines, const char* marker);
};

} // namespace lookup
