/*
 * Checks the order in which ColumnValueOrder::sort puts the values of a column, for text, numbers,
 * dates and an empty value. Each case gives shuffled values, the field type and the shown texts in
 * the expected order. The helper functions pair a shown text with the typed value behind it, so a
 * sort by the wrong one of the two shows up in the result.
 */
#include "lookup/ColumnValueOrder.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace lookup {
namespace {

// One shuffled list and its expected order. The type is handed to sort together with the values.
struct OrderCase {
    const char* name;
    dac::FieldType type;
    std::vector<ColumnValueOrder::Value> values;
    QStringList expected;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

// For text columns the shown text and the value are the same string.
ColumnValueOrder::Value text(const char* shown)
{
    return {QString::fromUtf8(shown), QString::fromUtf8(shown)};
}

// The value is given apart from its text because the two sort differently: as plain text "100"
// comes before "20", and by value after it.
ColumnValueOrder::Value number(const char* shown, double value)
{
    return {QString::fromUtf8(shown), value};
}

// The day comes first, so "02/01/2025" is 2 January 2025. A text that does not fit the pattern
// would give an invalid QDateTime.
ColumnValueOrder::Value date(const char* shown)
{
    return {QString::fromUtf8(shown), QDateTime::fromString(QString::fromUtf8(shown), QStringLiteral("dd/MM/yyyy"))};
}

// An invalid QVariant with a null text. QString treats null and empty as equal, so the expected
// list can write it as "".
const ColumnValueOrder::Value empty{QString(), QVariant()};

// The machine's locale is C here: the order must not depend on it.
class ColumnValueOrderTest : public ::testing::TestWithParam<OrderCase> {
protected:
    // The default locale belongs to the whole process, so TearDown has to put it back for the
    // tests that run later.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(machine_); }

private:
    // Default-constructed together with the fixture, before SetUp runs, so it holds the default
    // locale that was in force until then.
    QLocale machine_;
};

TEST_P(ColumnValueOrderTest, SortsAsAPortugueseSpeakingUserReadsTheValues)
{
    const OrderCase& c = GetParam();
    // Sorting happens in place and the parameter is const, hence the copy.
    std::vector<ColumnValueOrder::Value> values = c.values;
    ColumnValueOrder::sort(values, c.type);
    QStringList texts;
    for (const ColumnValueOrder::Value& value : values)
        texts << value.text;
    EXPECT_EQ(texts, c.expected);
}

// In each case except the last, a plain comparison of the characters gives a different order. By
// code point "Édson" and "Ângela" would land after "Zebu", "Lote 10" would precede "Lote 9", and
// "02/01/2025" would precede "31/12/2024".
INSTANTIATE_TEST_SUITE_P(Lookup, ColumnValueOrderTest,
                         ::testing::Values(OrderCase{"accents_beside_their_letters",
                                                     dac::FieldType::Text,
                                                     {text("Zebu"), text("Édson"), text("Eva"), text("Ângela"),
                                                      text("ovo"), text("Ana"), text("Ação")},
                                                     {"Ação", "Ana", "Ângela", "Édson", "Eva", "ovo", "Zebu"}},
                                           OrderCase{"digits_inside_text_by_value",
                                                     dac::FieldType::Text,
                                                     {text("Lote 10"), text("Lote 9"), text("Lote 100")},
                                                     {"Lote 9", "Lote 10", "Lote 100"}},
                                           OrderCase{"numbers_by_value",
                                                     dac::FieldType::Double,
                                                     {number("20", 20), number("-2.5", -2.5), number("100", 100),
                                                      number("5", 5), number("-10", -10)},
                                                     {"-10", "-2.5", "5", "20", "100"}},
                                           OrderCase{"dates_by_value",
                                                     dac::FieldType::DateTime,
                                                     {date("02/01/2025"), date("31/12/2024"), date("01/02/2024")},
                                                     {"01/02/2024", "31/12/2024", "02/01/2025"}},
                                           OrderCase{"the_empty_value_first",
                                                     dac::FieldType::Int32,
                                                     {number("3", 3), empty, number("-1", -1)},
                                                     {"", "-1", "3"}}),
                         [](const ::testing::TestParamInfo<OrderCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace lookup
