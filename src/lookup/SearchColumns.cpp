/*
 * Works out which field names a dialog offers for searching and which entry starts selected. Both
 * builders look up the columns to hide by name, take them out of a copy of the list, and pass the
 * starting position through one range check that turns a bad index into -1.
 */
#include "lookup/SearchColumns.h"

#include <algorithm>
#include <functional>

namespace lookup {

namespace {

int lastNamed(const QStringList& names, const QString& upperName)
{
    int found = -1;
    // An empty name stands for no column, and must not match a field whose own name is empty.
    if (upperName.isEmpty())
        return found;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).toUpper() == upperName)
            found = i;
    }
    return found;
}

int selectable(int index, const QStringList& offered)
{
    return index >= 0 && index < offered.size() ? index : -1;
}

} // namespace

SearchColumns SearchColumns::single(const QStringList& fieldNames, int defaultField)
{
    SearchColumns result;
    result.offered = fieldNames;
    const int rowid = lastNamed(fieldNames, QStringLiteral("ROWID"));
    int selected = defaultField - 1;
    if (rowid >= 0) {
        result.offered.removeAt(rowid);
        // With fields A, ROWID, B, a defaultField of 3 gives index 2, which drops to 1 and still
        // means B; a defaultField of 2 was ROWID itself and selects nothing.
        if (selected == rowid)
            selected = -1;
        else if (selected > rowid)
            --selected;
    }
    result.selected = selectable(selected, result.offered);
    return result;
}

SearchColumns::MultiSelect SearchColumns::multiSelect(const QStringList& fieldNames, const QString& activeColumn,
                                                      bool multi, int defaultField)
{
    MultiSelect result;
    QStringList offered = fieldNames;
    result.activeField = lastNamed(fieldNames, activeColumn);
    const int sel = multi ? lastNamed(fieldNames, QStringLiteral("SEL")) : -1;
    QList<int> removed;
    if (result.activeField >= 0)
        removed << result.activeField;
    result.countWithSel = static_cast<int>(offered.size() - removed.size());
    // When the active column is SEL itself, its index is already in the list, and adding it twice
    // would remove a neighbour as well.
    if (sel >= 0 && sel != result.activeField)
        removed << sel;
    // Removing from the highest index down keeps the remaining indexes valid.
    std::sort(removed.begin(), removed.end(), std::greater<>());
    for (const int index : removed)
        offered.removeAt(index);
    result.columns.offered = offered;
    result.columns.selected = selectable(defaultField - 1, offered);
    return result;
}

} // namespace lookup
