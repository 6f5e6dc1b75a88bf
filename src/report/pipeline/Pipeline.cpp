/*
 * Looks a column up by name in the derived class's columnNames() and reads it through the virtual
 * value(int).
 */
#include "report/pipeline/Pipeline.h"

#include "report/model/ReportError.h"

namespace report {

int Pipeline::columnIndex(const QString& column) const
{
    const QStringList names = columnNames();
    // The first match wins: with columns "Id" and "ID", asking for "id" gives 0.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Pipeline::value(const QString& column) const
{
    const int index = columnIndex(column);
    if (index < 0) {
        throw ReportError(QStringLiteral("Pipeline %1 has no column %2 (its columns: %3)")
                              .arg(name(), column, columnNames().join(QStringLiteral(", "))));
    }
    return value(index);
}

} // namespace report
