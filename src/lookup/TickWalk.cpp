/*
 * Sets or flips the tick field of the given rows through one setValues call, whose callback works
 * out each new value from the stored one.
 */
#include "lookup/TickWalk.h"

#include "dac/Field.h"
#include "dac/MemTable.h"

namespace lookup {

void TickWalk::apply(dac::MemTable& table, int tickField, const std::vector<int>& rows, Action action)
{
    if (!table.active() || table.isEmpty())
        return;
    table.setValues(tickField, rows, [&](const QVariant& stored) -> QVariant {
        switch (action) {
        case Action::SelectAll:
            return 1;
        case Action::UnselectAll:
            return 0;
        case Action::Invert:
            break;
        }
        const dac::FieldDef& tick = table.fields().at(tickField);
        // The stored value is read through the field's own type; 0 becomes 1 and any other number,
        // such as 2, becomes 0.
        return dac::Field(tick.name, tick.type, stored).asInt() == 0 ? 1 : 0;
    });
}

} // namespace lookup
