#include "lookup/MultiSelectResult.h"

#include "dac/Field.h"
#include "dac/MemTable.h"
#include "lookup/LookupError.h"

namespace lookup {

namespace {

QString textOf(const dac::MemTable& table, int field)
{
    const dac::Field value = table.field(field);
    if (value.isNull())
        throw LookupError(QStringLiteral("A linha %1 escolhida não tem valor na coluna %2.")
                              .arg(table.recNo() + 1)
                              .arg(value.name()));
    return value.asString();
}

} // namespace

QStringList MultiSelectResult::build(dac::MemTable& table, bool multi, int resultField)
{
    QStringList result;
    if (table.isEmpty())
        return result;
    if (!multi) {
        result << textOf(table, resultField);
        return result;
    }
    const int field = resultField + 1;
    table.first();
    if (table.recordCount() == 1) {
        result << textOf(table, field);
        return result;
    }
    for (; !table.eof(); table.next()) {
        if (table.field(0).asInt() == 1)
            result << textOf(table, field);
    }
    return result;
}

} // namespace lookup
