#pragma once

#include <QLocale>
#include <QString>

namespace data {

// How the module writes a time of day after a date when no format is given: hours of the
// 24-hour clock, minutes and seconds, two digits each, joined by the locale's time separator
// ("18:11:00"), whatever the locale's own time format is.
class TimeOfDayFormat {
public:
    static QString pattern(const QLocale& locale = QLocale());
};

} // namespace data
