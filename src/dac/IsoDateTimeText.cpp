/*
 * Parses fixed-width date-time text by position: the length selects the form, then separators and
 * digit groups are checked at set offsets. The length test has to come first, since it keeps the
 * later at() calls within the text. A mismatch at any step gives nullopt, not a partial result.
 */
#include "dac/IsoDateTimeText.h"

namespace dac {

namespace {

// The number written by `count` digits at `from`; -1 when any of them is no digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        // Only ASCII digits count; digits of other scripts are refused.
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

std::optional<IsoDateTimeText> IsoDateTimeText::read(QStringView text)
{
    constexpr qsizetype kDay = 10; // YYYY-MM-DD
    constexpr qsizetype kMinute = 16; // YYYY-MM-DD HH:MM
    constexpr qsizetype kSecond = 19; // YYYY-MM-DD HH:MM:SS
    const qsizetype size = text.size();
    if (size != kDay && size != kMinute && size != kSecond)
        return std::nullopt;
    if (text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    IsoDateTimeText result;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // The digit failures need their own test, because QDate accepts years before 1 and would take
    // -1 as a year. isValid then refuses days such as 2023-02-29.
    if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return std::nullopt;
    result.date = QDate(year, month, day);
    result.time = QTime(0, 0);
    if (size == kDay)
        return result;

    if (text.at(10) != u' ' || text.at(13) != u':')
        return std::nullopt;
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    // Stays 0 when the text ends at the minute, so one validity check serves both lengths.
    int second = 0;
    result.precision = Precision::Minute;
    if (size == kSecond) {
        if (text.at(16) != u':')
            return std::nullopt;
        second = digitsAt(text, 17, 2);
        result.precision = Precision::Second;
    }
    // The ranges are QTime's, so 24:00 and 23:59:60 are both refused.
    if (hour < 0 || minute < 0 || second < 0 || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    result.time = QTime(hour, minute, second);
    return result;
}

} // namespace dac
