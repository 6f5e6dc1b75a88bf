#pragma once

#include "dac/FieldType.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace lookup {

// The order of the values a column filter offers, the same whatever the machine's locale:
// the empty value first, then numbers and dates by value, text by the Portuguese (Brazil)
// collation (accented letters beside their plain ones, digits inside text by value).
class ColumnValueOrder {
public:
    struct Value {
        QString text; // as the grid shows it
        QVariant raw; // as the table holds it
    };

    static void sort(std::vector<Value>& values, dac::FieldType type);
};

} // namespace lookup
