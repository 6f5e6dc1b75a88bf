/*
 * Reads, prints, truncates and rounds dates to the second. A DateFormat splits its model into
 * items once; format and parse then walk the same items, one producing text and the other
 * consuming it. parse keeps year, month and 12-hour values aside until the walk ends, because
 * elements may come in an order that leaves a date impossible to check earlier. Text that does not
 * fit a model raises an OracleError with an ORA- code, while unreadable stored text gives an empty
 * result. Rounding moves the date forward where needed and then relies on truncated.
 */
#include "hostdb/translator/OracleDate.h"

#include "hostdb/translator/OracleError.h"

#include <QDate>
#include <QDateTime>

namespace hostdb::oracle {

namespace {

// Marked noreturn so that callers need no return value after it, as at the end of rounded.
[[noreturn]] void raise(const char* code, const QString& detail)
{
    throw OracleError(QLatin1String(code) + QStringLiteral(": ") + detail);
}

// When fill is true the number is left bare; when false it gets leading zeros up to width. So 5
// with width 2 gives "05", or "5" under FM.
QString padded(int value, int width, bool fill)
{
    return fill ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Hours 0 and 12 both show as 12, and 13 shows as 1.
int twelveHour(int hour)
{
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

// Splits the model from left to right into items. Letters and digits outside quotes must form a
// known element, so a stray one raises ORA-01821 here, before a value is converted.
DateFormat::DateFormat(const QString& model) : model_(model)
{
    // The first match wins, so a longer name must stand before any name it begins with: YYYY
    // before YY, and HH24 and HH12 before HH. With HH first, HH24 would match as HH and then fail
    // on "24".
    static const struct {
        const char* name;
        Element element;
    } names[] = {
        {"YYYY", Element::Year4}, {"HH24", Element::Hour24}, {"HH12", Element::Hour12}, {"YY", Element::Year2},
        {"MM", Element::Month},   {"DD", Element::Day},      {"HH", Element::Hour12},   {"MI", Element::Minute},
        {"SS", Element::Second},  {"AM", Element::Meridian}, {"PM", Element::Meridian}, {"FM", Element::FillMode},
    };

    qsizetype i = 0;
    while (i < model.size()) {
        const QChar c = model.at(i);
        // Quoted text becomes one literal without its quotes, so letters inside it are not read as
        // elements.
        if (c == u'"') {
            const qsizetype end = model.indexOf(u'"', i + 1);
            if (end < 0)
                raise("ORA-01821",
                      QStringLiteral("date format not recognized (unterminated quote in '%1')").arg(model));
            items_.push_back({Element::Literal, model.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        // Each punctuation mark or blank becomes an item of its own, which lets parse match them
        // one at a time.
        if (!c.isLetterOrNumber()) {
            items_.push_back({Element::Literal, QString(c)});
            ++i;
            continue;
        }
        bool matched = false;
        for (const auto& name : names) {
            const QLatin1String text(name.name);
            if (model.mid(i, text.size()).compare(text, Qt::CaseInsensitive) == 0) {
                // The text is kept as the model spells it, since format takes the letter case of
                // AM/PM from it.
                items_.push_back({name.element, model.mid(i, text.size())});
                i += text.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            qsizetype end = i;
            while (end < model.size() && model.at(end).isLetterOrNumber())
                ++end;
            raise("ORA-01821",
                  QStringLiteral("date format not recognized: '%1' in '%2'").arg(model.mid(i, end - i), model));
        }
    }
}

// The month indexes the table directly, so callers must have checked that it is between 1 and 12.
int OracleDate::daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// Checks fixed positions, then ranges. A date without a time keeps midnight from the field
// defaults.
std::optional<OracleDate> OracleDate::fromStored(const QString& text)
{
    // Reads exactly length ASCII digits. It checks the bounds itself, so text that is too short
    // fails instead of being read past its end.
    const auto number = [&](qsizetype from, qsizetype length, int* out) {
        if (from + length > text.size())
            return false;
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        *out = value;
        return true;
    };

    OracleDate date;
    // The size test must come before the at() calls, which need a valid index.
    if (!number(0, 4, &date.year) || text.size() < 10 || text.at(4) != u'-' || !number(5, 2, &date.month)
        || text.at(7) != u'-' || !number(8, 2, &date.day)) {
        return std::nullopt;
    }
    if (text.size() > 10) {
        const QChar separator = text.at(10);
        if ((separator != u' ' && separator != u'T') || !number(11, 2, &date.hour) || text.size() < 19
            || text.at(13) != u':' || !number(14, 2, &date.minute) || text.at(16) != u':'
            || !number(17, 2, &date.second)) {
            return std::nullopt;
        }
        // A fraction of a second after a dot is accepted and dropped: "2024-03-05 10:20:30.5"
        // gives second 30.
        if (text.size() > 19 && text.at(19) != u'.')
            return std::nullopt;
    }
    // The month range is tested before daysInMonth, which would otherwise read outside its table.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1
        || date.day > daysInMonth(date.year, date.month) || date.hour > 23 || date.minute > 59 || date.second > 59) {
        return std::nullopt;
    }
    return date;
}

// Every field is padded to a fixed width, so fromStored finds each one at its position and, for
// four-digit years, comparing the texts also compares the dates.
QString OracleDate::stored() const
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

QString OracleDate::format(const DateFormat& format) const
{
    using Element = DateFormat::Element;
    QString out;
    bool fill = false;
    for (const DateFormat::Item& item : format.items_) {
        switch (item.element) {
        case Element::Literal:
            out += item.literal;
            break;
        case Element::FillMode:
            // FM is a switch: it holds until the next FM. For 5 March, 'FMDD/FMMM' gives "5/03".
            fill = !fill;
            break;
        case Element::Year4:
            out += padded(year, 4, fill);
            break;
        case Element::Year2:
            out += padded(year % 100, 2, fill);
            break;
        case Element::Month:
            out += padded(month, 2, fill);
            break;
        case Element::Day:
            out += padded(day, 2, fill);
            break;
        case Element::Hour24:
            out += padded(hour, 2, fill);
            break;
        case Element::Hour12:
            out += padded(twelveHour(hour), 2, fill);
            break;
        case Element::Minute:
            out += padded(minute, 2, fill);
            break;
        case Element::Second:
            out += padded(second, 2, fill);
            break;
        case Element::Meridian: {
            const QString meridian = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            // AM and PM in a model mean the same, as the hour picks the word. The first letter of
            // the model's spelling sets the case, so 'am' at 15:00 gives "pm".
            out += item.literal.at(0).isLower() ? meridian.toLower() : meridian;
            break;
        }
        }
    }
    return out;
}

// Walks the format items with pos as the place reached in the text. Each item checks what it can
// by itself; checks that need several fields come after the loop.
OracleDate OracleDate::parse(const QString& text, const DateFormat& format, const std::function<OracleDate()>& today)
{
    using Element = DateFormat::Element;
    const QString& model = format.model();
    // The clock is read only for a year or month the text does not give, or the century of YY.
    std::optional<OracleDate> clock;
    // Keeps the first answer, so year, month and century all come from one reading even if the
    // clock moves on meanwhile.
    const auto now = [&]() -> const OracleDate& {
        if (!clock)
            clock = today();
        return *clock;
    };
    // Left empty until read, so that a missing year or month can be told from one that was given.
    std::optional<int> year;
    std::optional<int> month;
    OracleDate date;
    bool twelveHourClock = false;
    std::optional<bool> afternoon;
    int hour12 = 12;

    qsizetype pos = 0;
    // Skips blanks, then takes up to maxDigits digits and stops early at anything else. That is
    // how '05032024' splits under 'DDMMYYYY' into 5, 3 and 2024, while '5/3/2024' works under
    // 'DD/MM/YYYY'.
    const auto readNumber = [&](int maxDigits, const char* what) {
        while (pos < text.size() && text.at(pos) == u' ')
            ++pos;
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
            value = value * 10 + (text.at(pos).unicode() - u'0');
            ++pos;
            ++digits;
        }
        if (digits == 0) {
            raise("ORA-01858",
                  QStringLiteral("a non-numeric character was found where a numeric was expected "
                                 "(%1 of '%2' for format '%3')")
                      .arg(QLatin1String(what), text, model));
        }
        return value;
    };

    for (const DateFormat::Item& item : format.items_) {
        if (item.element == Element::FillMode)
            continue;
        // Text that ends early is accepted, and the elements left over keep their defaults: day 1,
        // midnight, and the clock's year and month.
        if (pos >= text.size())
            break;
        switch (item.element) {
        case Element::Literal: {
            // A single punctuation mark follows looser rules than quoted text, which must match
            // apart from letter case.
            if (item.literal.size() == 1 && !item.literal.at(0).isLetterOrNumber()) {
                // Oracle lets any punctuation of the input stand for the format's punctuation.
                if (text.at(pos).isLetterOrNumber() && item.literal != u" ") {
                    raise(
                        "ORA-01861",
                        QStringLiteral("literal does not match format string ('%1' for format '%2')").arg(text, model));
                }
                // A blank in the format may match nothing: under 'DD/MM/YYYY HH24', '05/03/202410'
                // still reads hour 10, because pos stays on the digit.
                if (!text.at(pos).isLetterOrNumber())
                    ++pos;
            } else if (text.mid(pos, item.literal.size()).compare(item.literal, Qt::CaseInsensitive) == 0) {
                pos += item.literal.size();
            } else {
                raise("ORA-01861",
                      QStringLiteral("literal does not match format string ('%1' for format '%2')").arg(text, model));
            }
            break;
        }
        case Element::Year4:
            year = readNumber(4, "the year");
            break;
        case Element::Year2: {
            const int yearOfCentury = readNumber(2, "the year");
            // The century is that of the clock, with no sliding window: in 2024, '99' gives 2024 -
            // 24 + 99 = 2099.
            year = now().year - now().year % 100 + yearOfCentury;
            break;
        }
        case Element::Month:
            month = readNumber(2, "the month");
            if (*month < 1 || *month > 12)
                raise("ORA-01843", QStringLiteral("not a valid month ('%1' for format '%2')").arg(text, model));
            break;
        case Element::Day:
            // The day cannot be checked yet, because the month and year may come later in the
            // format.
            date.day = readNumber(2, "the day");
            break;
        case Element::Hour24:
            date.hour = readNumber(2, "the hour");
            if (date.hour > 23)
                raise("ORA-01850",
                      QStringLiteral("hour must be between 0 and 23 ('%1' for format '%2')").arg(text, model));
            break;
        case Element::Hour12:
            // The hour is held back because the AM/PM marker may stand before or after it.
            twelveHourClock = true;
            hour12 = readNumber(2, "the hour");
            if (hour12 < 1 || hour12 > 12)
                raise("ORA-01849",
                      QStringLiteral("hour must be between 1 and 12 ('%1' for format '%2')").arg(text, model));
            break;
        case Element::Minute:
            date.minute = readNumber(2, "the minutes");
            if (date.minute > 59)
                raise("ORA-01851",
                      QStringLiteral("minutes must be between 0 and 59 ('%1' for format '%2')").arg(text, model));
            break;
        case Element::Second:
            date.second = readNumber(2, "the seconds");
            if (date.second > 59)
                raise("ORA-01852",
                      QStringLiteral("seconds must be between 0 and 59 ('%1' for format '%2')").arg(text, model));
            break;
        case Element::Meridian: {
            // Either marker is accepted, in any letter case, whichever of the two the model names.
            const QString word = text.mid(pos, 2).toUpper();
            if (word != u"AM" && word != u"PM")
                raise("ORA-01855",
                      QStringLiteral("AM/A.M. or PM/P.M. required ('%1' for format '%2')").arg(text, model));
            afternoon = word == u"PM";
            pos += 2;
            break;
        }
        case Element::FillMode:
            break;
        }
    }
    // Trailing blanks are ignored; anything else left over means the format was too short for the
    // text.
    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    if (pos < text.size()) {
        raise("ORA-01830",
              QStringLiteral("date format picture ends before converting entire input string "
                             "('%1' for format '%2')")
                  .arg(text, model));
    }
    // The remainder turns 12 into 0 before the afternoon's 12 hours are added: 12 AM gives 0, 12
    // PM gives 12 and 3 PM gives 15. Without a marker the hour counts as morning.
    if (twelveHourClock)
        date.hour = hour12 % 12 + (afternoon.value_or(false) ? 12 : 0);
    // The clock fills in what is missing, so '15' under 'DD' is the 15th of the current month.
    date.year = year ? *year : now().year;
    date.month = month ? *month : now().month;
    if (date.year < 1 || date.year > 9999)
        raise("ORA-01841",
              QStringLiteral("(full) year must be between -4713 and +9999, and not be 0 ('%1')").arg(text));
    // Must follow the assignment of year and month, since the limit depends on both: 29 February
    // passes in 2024 and raises ORA-01847 in 2023.
    if (date.day < 1 || date.day > daysInMonth(date.year, date.month)) {
        raise("ORA-01847",
              QStringLiteral("day of month must be between 1 and last day of month ('%1' for format '%2')")
                  .arg(text, model));
    }
    return date;
}

// Resets every field smaller than the unit to its lowest value, which is 1 for month and day and 0
// for the time. The unit may be in any letter case, and an empty one means the day.
OracleDate OracleDate::truncated(const QString& unit) const
{
    const QString u = unit.toUpper();
    OracleDate date = *this;
    if (u.isEmpty() || u == u"DD" || u == u"DDD" || u == u"J") {
        date.hour = date.minute = date.second = 0;
    } else if (u == u"MM" || u == u"MONTH" || u == u"MON") {
        date.day = 1;
        date.hour = date.minute = date.second = 0;
    } else if (u == u"YYYY" || u == u"YEAR" || u == u"YY" || u == u"Y") {
        date.month = date.day = 1;
        date.hour = date.minute = date.second = 0;
    } else if (u == u"HH" || u == u"HH24" || u == u"HH12") {
        date.minute = date.second = 0;
    } else if (u == u"MI") {
        date.second = 0;
    } else {
        raise("ORA-01898", QStringLiteral("too many precision specifiers (unsupported date unit '%1')").arg(unit));
    }
    return date;
}

// Pushes the date into the next unit if it is at least halfway there, then truncates. Units must
// match the names truncated knows, as each branch passes its unit on.
OracleDate OracleDate::rounded(const QString& unit) const
{
    const QString u = unit.toUpper();
    // UTC has no daylight saving changes, so the added seconds cannot skip or repeat an hour.
    const QDateTime moment(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    const auto fromMoment = [](const QDateTime& m) {
        return OracleDate{m.date().year(), m.date().month(),  m.date().day(),
                          m.time().hour(), m.time().minute(), m.time().second()};
    };
    // Half a day is added before the cut: noon moves to the next midnight, and 11:59:59 falls back
    // to its own. The hour and minute branches do the same with 30 minutes and 30 seconds.
    if (u.isEmpty() || u == u"DD" || u == u"DDD" || u == u"J")
        return fromMoment(moment.addSecs(12 * 3600)).truncated(u);
    if (u == u"HH" || u == u"HH24" || u == u"HH12")
        return fromMoment(moment.addSecs(30 * 60)).truncated(u);
    if (u == u"MI")
        return fromMoment(moment.addSecs(30)).truncated(u);
    // Months round up from the 16th whatever their length. Where the next month is shorter,
    // addMonths stops at its last day, so 31 January becomes a day in February and truncates to 1
    // February.
    if (u == u"MM" || u == u"MONTH" || u == u"MON")
        return fromMoment(day >= 16 ? moment.addMonths(1) : moment).truncated(u);
    // Years round up from 1 July.
    if (u == u"YYYY" || u == u"YEAR" || u == u"YY" || u == u"Y")
        return fromMoment(month >= 7 ? moment.addYears(1) : moment).truncated(u);
    raise("ORA-01898", QStringLiteral("too many precision specifiers (unsupported date unit '%1')").arg(unit));
}

} // namespace hostdb::oracle
