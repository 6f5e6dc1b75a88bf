#pragma once

#include <vector>

namespace dac {
class MemTable;
}

namespace lookup {

// The three bottom buttons of the multi-select dialog: tick, untick or invert the tick field
// of the given rows (the rows the grid shows, in its order), then return to the row that was
// current. Ticks change the in-memory table only.
class TickWalk {
public:
    enum class Action { SelectAll, UnselectAll, Invert };

    static void apply(dac::MemTable& table, int tickField, const std::vector<int>& rows, Action action);
};

} // namespace lookup
