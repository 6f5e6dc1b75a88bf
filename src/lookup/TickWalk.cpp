#include "lookup/TickWalk.h"

#include "dac/MemTable.h"

namespace lookup {

void TickWalk::apply(dac::MemTable& table, int tickField, const std::vector<int>& rows, Action action)
{
    if (!table.active() || table.isEmpty())
        return;
    const dac::MemTable::Bookmark current = table.bookmark();
    for (const int row : rows) {
        table.setRecNo(row);
        table.edit();
        int tick = 1;
        if (action == Action::UnselectAll)
            tick = 0;
        else if (action == Action::Invert)
            tick = table.field(tickField).asInt() == 0 ? 1 : 0;
        try {
            table.setValue(tickField, tick);
        } catch (...) {
            table.cancel();
            table.gotoBookmark(current);
            throw;
        }
        table.post();
    }
    table.gotoBookmark(current);
}

} // namespace lookup
