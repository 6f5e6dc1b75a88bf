/*
 * Turns dates and date-times into fixed-width text, dropping fractions of a second, and reads such
 * text back as local time, or as nullopt when the reader rejects it.
 */
#include "hostdb/host/DateText.h"

#include "dac/IsoDateTimeText.h"

namespace hostdb {

QString toDateText(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toDateText(const QDate& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

std::optional<QDateTime> parseDateText(const QString& text)
{
    if (const std::optional<dac::IsoDateTimeText> read = dac::IsoDateTimeText::read(text))
        return read->toLocalDateTime();
    return std::nullopt;
}

} // namespace hostdb
