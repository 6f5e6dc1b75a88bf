/*
 * Parses, prints, rounds and truncates numbers held either as a 64-bit integer or as a double.
 * Rounding, and the printing of finite reals, go through Decimal, a string of decimal digits with
 * an exponent, so that digits are cut in base ten and not in binary. toDecimal and fromDecimal
 * convert each way, and cut does the shortening between them. Whole results return to the integer
 * form where they fit.
 */
#include "hostdb/translator/OracleNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace hostdb::oracle {

namespace {

// value = 0.d1d2d3... x 10^exponent; no leading or trailing zero digits; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    // Dropping a leading zero lowers the exponent, while dropping a trailing one leaves the value
    // alone: "00120" with exponent 3 becomes "12" with exponent 1, both 1.2.
    void normalize()
    {
        const std::size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            exponent = 0;
            negative = false;
            return;
        }
        digits.erase(0, first);
        exponent -= static_cast<int>(first);
        digits.erase(digits.find_last_not_of('0') + 1);
    }
};

constexpr int kSignificantDigits = 15;

// The real must be finite, because the digits are cut out of its printed form.
Decimal toDecimal(const OracleNumber& number)
{
    Decimal decimal;
    if (number.isInteger) {
        decimal.negative = number.integer < 0;
        // Negating as unsigned also works for the lowest qint64, whose magnitude does not fit in a
        // qint64.
        const quint64 magnitude =
            decimal.negative ? 0 - static_cast<quint64>(number.integer) : static_cast<quint64>(number.integer);
        decimal.digits = std::to_string(magnitude);
        decimal.exponent = static_cast<int>(decimal.digits.size());
    } else {
        decimal.negative = std::signbit(number.real);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(number.real));
        const std::string text(buffer);
        const std::size_t e = text.find('e');
        decimal.digits = text.substr(0, 1) + text.substr(2, e - 2);
        // printf puts one digit before the point and Decimal none, hence the extra 1: 12.5 prints
        // as 1.25e+01 and becomes 0.125 with exponent 2.
        decimal.exponent = std::atoi(text.c_str() + e + 1) + 1;
    }
    decimal.normalize();
    return decimal;
}

OracleNumber fromDecimal(const Decimal& decimal)
{
    if (decimal.digits.empty())
        return OracleNumber::fromInteger(0);
    const int length = static_cast<int>(decimal.digits.size());
    // An exponent no smaller than the digit count means a whole number, and 18 digits always fit
    // in a qint64. Digits "12" with exponent 4 give 1200.
    if (decimal.exponent >= length && decimal.exponent <= 18) {
        qint64 value = 0;
        for (char digit : decimal.digits)
            value = value * 10 + (digit - '0');
        for (int i = length; i < decimal.exponent; ++i)
            value *= 10;
        return OracleNumber::fromInteger(decimal.negative ? -value : value);
    }
    const std::string text =
        (decimal.negative ? "-0." : "0.") + decimal.digits + 'e' + std::to_string(decimal.exponent);
    // Reading the whole text at once avoids the error that repeated multiplying by ten would add.
    return OracleNumber::fromReal(std::strtod(text.c_str(), nullptr));
}

// Keeps `keep` digits of the mantissa.
Decimal cut(Decimal decimal, int keep, bool roundHalfUp)
{
    if (keep >= static_cast<int>(decimal.digits.size()))
        return decimal;
    // The cut lies above the first digit by at least one place, so even rounding gives zero: 0.05
    // to 0 places.
    if (keep < 0) {
        decimal.digits.clear();
        decimal.normalize();
        return decimal;
    }
    // The sign is not consulted, so halves move away from zero: -2.5 becomes -3.
    const bool up = roundHalfUp && decimal.digits[static_cast<std::size_t>(keep)] >= '5';
    decimal.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9') {
            decimal.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++decimal.digits[static_cast<std::size_t>(i)];
        } else {
            // The carry ran past the first digit, or no digit was kept. 9.99 to one place turns
            // "99" into "100" with exponent 2, which is 10; 0.5 to 0 places becomes 1.
            decimal.digits.insert(decimal.digits.begin(), '1');
            ++decimal.exponent;
        }
    }
    decimal.normalize();
    return decimal;
}

} // namespace

// Whole values below 2^53 switch to the integer form, where a double still represents each integer
// exactly.
OracleNumber OracleNumber::fromReal(double value)
{
    constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kExactIntegerLimit)
        return fromInteger(static_cast<qint64>(value));
    return {false, 0, value};
}

// Accepts an optional sign, digits with an optional point, and an optional exponent, with blanks
// around them. ".5" and "5." pass; "." and "1e" give no number.
std::optional<OracleNumber> OracleNumber::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    bool integral = true;
    // isDigit also accepts digits of other scripts, so the code limit keeps the scan to ASCII.
    while (i < n && trimmed[i].isDigit() && trimmed[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && trimmed[i] == u'.') {
        integral = false;
        ++i;
        while (i < n && trimmed[i].isDigit() && trimmed[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        integral = false;
        ++i;
        if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && trimmed[i].isDigit() && trimmed[i].unicode() < 128) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    if (integral) {
        bool ok = false;
        const qint64 value = trimmed.toLongLong(&ok);
        // An integer too large for a qint64 falls through and is read as a real.
        if (ok)
            return fromInteger(value);
    }
    const QByteArray latin = trimmed.toLatin1();
    return fromReal(std::strtod(latin.constData(), nullptr));
}

QString OracleNumber::text() const
{
    if (isInteger)
        return QString::number(integer);
    if (std::isnan(real))
        return QStringLiteral("Nan");
    if (std::isinf(real))
        return real > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");

    const Decimal decimal = toDecimal(*this);
    if (decimal.digits.empty())
        return QStringLiteral("0");
    const auto& digits = decimal.digits;
    const int length = static_cast<int>(digits.size());
    std::string plain;
    // No zero is written before the point: 0.05 gives ".05". The other branches add zeros to a
    // whole number or place the point within the digits.
    if (decimal.exponent <= 0)
        plain = '.' + std::string(static_cast<std::size_t>(-decimal.exponent), '0') + digits;
    else if (decimal.exponent >= length)
        plain = digits + std::string(static_cast<std::size_t>(decimal.exponent - length), '0');
    else
        plain = digits.substr(0, static_cast<std::size_t>(decimal.exponent)) + '.'
            + digits.substr(static_cast<std::size_t>(decimal.exponent));

    // Oracle switches to scientific notation past 40 characters.
    constexpr std::size_t kLongestPlain = 40;
    if (plain.size() > kLongestPlain) {
        // The mantissa shows one digit before the point, so the power is one less than the
        // exponent: 1e45 gives "1.0E+45".
        const int power = decimal.exponent - 1;
        plain = digits.substr(0, 1) + (length > 1 ? '.' + digits.substr(1) : std::string(".0")) + 'E'
            + (power < 0 ? '-' : '+') + (std::abs(power) < 10 ? "0" : "") + std::to_string(std::abs(power));
    }
    return QString::fromLatin1((decimal.negative ? "-" : "") + plain);
}

OracleNumber OracleNumber::rounded(int places) const
{
    if ((isInteger && places >= 0) || (!isInteger && !std::isfinite(real)))
        return *this;
    const Decimal decimal = toDecimal(*this);
    return fromDecimal(cut(decimal, decimal.exponent + places, true));
}

// Works like rounded but drops the digits, which moves towards zero: -1.9 becomes -1.
OracleNumber OracleNumber::truncated(int places) const
{
    if ((isInteger && places >= 0) || (!isInteger && !std::isfinite(real)))
        return *this;
    const Decimal decimal = toDecimal(*this);
    return fromDecimal(cut(decimal, decimal.exponent + places, false));
}

} // namespace hostdb::oracle
