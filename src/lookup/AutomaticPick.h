#pragma once

namespace dac {
class MemTable;
}

namespace lookup {

// After a search: a table of exactly one row is picked at once; with two or more rows the
// first becomes current and the search stops there.
class AutomaticPick {
public:
    enum class Outcome { NoRows, OneRow, SeveralRows };

    // Leaves the first row current.
    static Outcome of(dac::MemTable& table);
};

} // namespace lookup
