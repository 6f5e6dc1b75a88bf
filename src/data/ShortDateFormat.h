#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace data {

// The module's own short date format, used wherever the module turns a date into text or
// text into a date without an explicit format. It is written with "d", "m", "y" and "/",
// where "/" stands for the locale's date separator; the host's own settings are untouched.
// It is the module's "dd/mm/yyyy" from the start, so every program built on the module's code
// writes dates alike, whatever LANG or LC_* say; an empty format follows the locale's short
// date format.
class ShortDateFormat {
public:
    static constexpr auto kModuleFormat = "dd/mm/yyyy";

    static void set(const QString& format);
    static QString format();

    // The Qt pattern that writes a date in the module's format ("dd/MM/yyyy" for pt_BR).
    static QString pattern(const QLocale& locale = QLocale());
    static QString toText(const QDate& date, const QLocale& locale = QLocale());
    // Reads one- or two-digit days and months; an invalid QDate when the text does not fit.
    static QDate fromText(const QString& text, const QLocale& locale = QLocale());
};

} // namespace data
