#include "dac/NumericValue.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include <limits>

namespace dac {
namespace {

struct NumericCase {
    const char* label;
    QVariant value;
    bool numeric;
    bool integer;
};

// Every layer above the drivers asks these two questions of a value; the binders of the host
// database store a whole number only when it fits a 64-bit integer.
TEST(NumericValue, AnswersForEveryKindOfValue)
{
    const NumericCase cases[] = {
        {"bool", QVariant(true), true, true},
        {"int", QVariant(-7), true, true},
        {"uint", QVariant(7u), true, true},
        {"short", QVariant::fromValue<short>(3), true, true},
        {"qlonglong max", QVariant::fromValue(std::numeric_limits<qlonglong>::max()), true, true},
        {"qulonglong that fits", QVariant::fromValue<qulonglong>(42), true, true},
        {"qulonglong above qint64", QVariant::fromValue(std::numeric_limits<qulonglong>::max()), true, false},
        {"double", QVariant(2.5), true, false},
        {"float", QVariant(1.5f), true, false},
        {"number text", QVariant(QStringLiteral("12")), false, false},
        {"date", QVariant(QDate(2025, 5, 30)), false, false},
        {"bytes", QVariant(QByteArray("1")), false, false},
        {"invalid", QVariant(), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNumericValue(c.value), c.numeric) << c.label;
        EXPECT_EQ(isIntegerValue(c.value), c.integer) << c.label;
    }
}

} // namespace
} // namespace dac
