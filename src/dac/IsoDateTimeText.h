#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>

#include <optional>

namespace dac {

// Date-time text as the development host stores it and `r01 rows` prints it: 'YYYY-MM-DD',
// 'YYYY-MM-DD HH:MM' or 'YYYY-MM-DD HH:MM:SS', exactly those digits. Read digit by digit, with
// no locale and no time-zone lookup: QDateTime::fromString asks the time zone several times a
// value, which costs more than the rest of reading a row.
struct IsoDateTimeText {
    enum class Precision { Day, Minute, Second };

    QDate date;
    QTime time; // midnight for Day
    Precision precision = Precision::Day;

    // nullopt for any other text, and for a day or a time of day that does not exist.
    static std::optional<IsoDateTimeText> read(QStringView text);

    // In local time, as QDateTime::fromString gives it.
    QDateTime toLocalDateTime() const { return QDateTime(date, time); }
};

} // namespace dac
