#pragma once

#include <QChar>
#include <QString>

namespace forms {

// How the module writes and reads numbers a person types or sees: "." groups thousands and ","
// separates decimals, whatever the machine's locale ("1.234.567,89").
class NumberText {
public:
    static constexpr QChar kThousandsSeparator = QLatin1Char('.');
    static constexpr QChar kDecimalSeparator = QLatin1Char(',');

    // `value` with `decimals` decimals, thousands separated when `separators` is set; "-" only
    // for a number that is still negative once rounded. Infinities and NaN keep Qt's words.
    static QString format(double value, int decimals, bool separators);
    // The number a text holds: its digits and the first decimal separator, every other
    // character skipped; negative when the text begins with "-", 0 when it has no digits.
    static double parse(const QString& text);
    // The general format of the run-time library: up to 15 significant digits, written in full
    // while the exponent is below 15 and as "1,5e+20" beyond ("," as decimal separator).
    static QString general(double value);
    // A 32-bit integer in decimal, with an optional sign; anything else throws
    // std::invalid_argument "'<text>' is not a valid integer value".
    static int toInteger(const QString& text);
};

} // namespace forms
