/*
 * Collects the chosen rows' texts from the in-memory table by row and field number. Each value is
 * wrapped with its field's name and type, so the tick test and the text conversion follow the
 * field definition, and one null among the chosen values abandons the whole list with an error.
 */
#include "lookup/MultiSelectResult.h"

#include "dac/Field.h"
#include "dac/MemTable.h"
#include "lookup/LookupError.h"

namespace lookup {

namespace {

dac::Field fieldOf(const dac::MemTable& table, int row, int field)
{
    const QVariant& value = table.value(row, field);
    const dac::FieldDef& def = table.fields().at(field);
    return dac::Field(def.name, def.type, value);
}

QString textOf(const dac::MemTable& table, int row, int field)
{
    const dac::Field value = fieldOf(table, row, field);
    if (value.isNull())
        throw LookupError(
            QStringLiteral("A linha %1 escolhida não tem valor na coluna %2.").arg(row + 1).arg(value.name()));
    return value.asString();
}

} // namespace

QStringList MultiSelectResult::build(dac::MemTable& table, bool multi, int resultField)
{
    QStringList result;
    if (table.isEmpty())
        return result;
    if (!multi) {
        result << textOf(table, table.recNo(), resultField);
        return result;
    }
    // The tick field shifts the others by one: a resultField of 1 reads field 2.
    const int field = resultField + 1;
    table.first();
    if (table.recordCount() == 1) {
        result << textOf(table, 0, field);
        return result;
    }
    // Read in place, row by row of the table's own order; the current row stays on the first.
    for (int row = 0; row < table.recordCount(); ++row) {
        if (fieldOf(table, row, 0).asInt() == 1)
            result << textOf(table, row, field);
    }
    return result;
}

} // namespace lookup
