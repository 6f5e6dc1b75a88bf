/*
 * Sorts a search's result by its row count; a closed table counts as NoRows.
 */
#include "lookup/AutomaticPick.h"

#include "dac/MemTable.h"

namespace lookup {

AutomaticPick::Outcome AutomaticPick::of(dac::MemTable& table)
{
    if (!table.active() || table.isEmpty())
        return Outcome::NoRows;
    table.first();
    return table.recordCount() == 1 ? Outcome::OneRow : Outcome::SeveralRows;
}

} // namespace lookup
