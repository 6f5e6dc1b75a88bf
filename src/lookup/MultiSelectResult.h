#pragma once

#include <QStringList>

namespace dac {
class MemTable;
}

namespace lookup {

// The texts the multi-select dialog returns on OK, in the table's own order.
class MultiSelectResult {
public:
    // Multi-select mode: the field `resultField` + 1 (the tick field SEL being field 0) of
    // every row whose SEL reads 1, or of the only row when there is exactly one, ticked or not.
    // Otherwise the field `resultField` of the current row. An empty table gives an empty
    // list. The rows are read in place (in multi-select mode the current row ends on the
    // first). A null value, or a field that does not exist, raises an error naming the row and
    // the field: a list that silently lacks a chosen row would be a wrong answer.
    static QStringList build(dac::MemTable& table, bool multi, int resultField);
};

} // namespace lookup
