#pragma once

#include <QString>

class QMenu;

namespace lookup {

class ColumnFilterProxy;

// The menu a right click on a title of the multi-select grid opens: "(Todos)", then the
// column's distinct values to filter the grid by, the chosen one checked. A column with more
// values than a menu can usefully hold lists the first ones and says how many it leaves out.
class ColumnFilterMenu {
public:
    static constexpr int kMaxValues = 500;

    static void fill(QMenu& menu, ColumnFilterProxy& proxy, int column);
    // The disabled last entry of a cut list.
    static QString leftOutText(qsizetype leftOut);
};

} // namespace lookup
