#pragma once

#include <vector>

namespace dac {
class MemTable;
}

namespace lookup {

// The three bottom buttons of the multi-select dialog: tick, untick or invert the tick field
// of the given rows (the rows the grid shows) in one change of the in-memory table, never
// moving its current row (so never the grid's): a long list is walked in memory, not row by
// row through the grid. All or nothing: a tick the field cannot hold changes no row.
class TickWalk {
public:
    enum class Action { SelectAll, UnselectAll, Invert };

    static void apply(dac::MemTable& table, int tickField, const std::vector<int>& rows, Action action);
};

} // namespace lookup
