#pragma once

#include <QString>
#include <QStringList>

namespace lookup {

// The search-column list the dialogs offer for a table's fields, and the entry first selected.
struct SearchColumns {
    QStringList offered;
    int selected = -1; // index into `offered`; -1 for none

    // The single dialog: every field but the last one named ROWID (in any case);
    // `defaultField` is the 1-based position among all fields. A position outside the list or
    // on the removed ROWID selects nothing.
    static SearchColumns single(const QStringList& fieldNames, int defaultField);

    // The multi-select dialog: every field but the last one whose upper-case name equals
    // `activeColumn` and, in multi-select mode, the last one named SEL; `defaultField` is the
    // 1-based position in the list as offered.
    struct MultiSelect;
    static MultiSelect multiSelect(const QStringList& fieldNames, const QString& activeColumn, bool multi,
                                   int defaultField);
};

struct SearchColumns::MultiSelect {
    SearchColumns columns;
    int activeField = -1; // field index of the removed active-flag column; -1 for none
    // Entries left once the active-flag column is out and before SEL goes (the count that
    // decides the column widths).
    int countWithSel = 0;
};

} // namespace lookup
