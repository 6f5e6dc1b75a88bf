#pragma once

#include <QString>

namespace report {

// How a date or a time without a display format becomes text: Qt patterns for the date part
// ("dd/MM/yyyy") and for the time of day ("HH:mm:ss"). An empty pattern follows the locale's
// short format, so a report that sets nothing prints as the workstation does.
struct DateTimeText {
    QString datePattern;
    QString timePattern;
};

} // namespace report
