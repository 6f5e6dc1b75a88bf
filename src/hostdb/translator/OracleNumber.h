#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace hostdb::oracle {

// A number as SQLite holds it. Oracle has one NUMBER type; integral results are handed back
// as integers so that they print and compare as Oracle's do.
struct OracleNumber {
    bool isInteger = true;
    qint64 integer = 0;
    double real = 0.0;

    static OracleNumber fromInteger(qint64 value) { return {true, value, 0.0}; }
    // Integral values that fit become integers.
    static OracleNumber fromReal(double value);
    // Oracle's implicit conversion of text: blanks around, sign, digits, '.', exponent.
    static std::optional<OracleNumber> parse(const QString& text);

    double toDouble() const { return isInteger ? static_cast<double>(integer) : real; }
    bool isZero() const { return isInteger ? integer == 0 : real == 0.0; }

    // As Oracle writes a number: 1, 2.5, .5, -.25; doubles to 15 significant digits, so
    // 0.1 + 0.2 is written .3 as Oracle's decimal arithmetic gives.
    QString text() const;
    // ROUND and TRUNC to `places` decimals (negative: left of the point), on the decimal
    // value: half away from zero, 2.675 rounds to 2.68.
    OracleNumber rounded(int places) const;
    OracleNumber truncated(int places) const;
};

} // namespace hostdb::oracle
