/*
 * Picks by exact driver name the policy and conversion functions that Query uses when a connection
 * has no hooks.
 */
#include "dac/PlainDriverReading.h"

#include "dac/OdbcTypes.h"
#include "dac/TypeMap.h"

namespace dac {

namespace {

// Fills the conversion slot for QOCI, so callers need no null check.
QVariant asGiven(const QVariant& value, FieldType)
{
    return value;
}

} // namespace

std::optional<PlainDriverReading> plainDriverReading(const QString& qtDriver)
{
    if (qtDriver == QLatin1String("QOCI"))
        return PlainDriverReading{QSql::LowPrecisionDouble, &declaredTypeOfOciField, &asGiven};
    if (qtDriver == QLatin1String("QODBC"))
        return PlainDriverReading{QSql::HighPrecision, &declaredTypeOfOdbcField, &toOdbcParameterValue};
    return std::nullopt;
}

} // namespace dac
