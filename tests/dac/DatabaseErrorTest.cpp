/*
 * Checks the text a DatabaseError builds from a driver message, a code and a statement. Each table
 * row supplies a message and the form it should be shown in; the test keeps code and statement
 * fixed and appends their part itself, so only the message varies. text() and what() must agree,
 * while driverMessage() returns the input uncut.
 */
#include "dac/DatabaseError.h"

#include <gtest/gtest.h>

#include <string>

namespace dac {
namespace {

// What a driver message becomes in the text a user or a log sees.
struct ShownCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QString driverMessage;
    QString shown;
};

void PrintTo(const ShownCase& c, std::ostream* out)
{
    *out << c.name;
}

class DriverMessageShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DriverMessageShown, IsBoundedAndEscaped)
{
    const ShownCase& c = GetParam();
    const DatabaseError error(QStringLiteral("1"), c.driverMessage, QStringLiteral("SELECT 1"));
    const QString expected = c.shown + QStringLiteral(" (code 1)\nStatement: SELECT 1");
    EXPECT_EQ(error.text(), expected);
    EXPECT_EQ(QString::fromUtf8(error.what()), expected);
    EXPECT_EQ(error.driverMessage(), c.driverMessage) << "the driver's own text stays whole for callers";
}

const QString kLongName = QStringLiteral("NOSUCH_") + QString(5000, u'A');

// The long message keeps 240 characters before the dots: "no such table: " is 15 and "NOSUCH_" is
// 7, which leaves 240 - 22 = 218 of the 5000 letters. Of twenty short lines, eight stay.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverMessageShown,
    ::testing::Values(
        ShownCase{"short_message_unchanged", QStringLiteral("no such table: T"), QStringLiteral("no such table: T")},
        ShownCase{"long_quoted_name_keeps_its_start", QStringLiteral("no such table: ") + kLongName,
                  QStringLiteral("no such table: NOSUCH_") + QString(240 - 22, u'A') + QStringLiteral("...")},
        ShownCase{"control_characters_escaped", QStringLiteral("near \"\x1B[2J\x01\": syntax error"),
                  QStringLiteral("near \"\\x1B[2J\\x01\": syntax error")},
        ShownCase{"lines_kept", QStringLiteral("ORA-06502: numeric error\nORA-06512: at line 1"),
                  QStringLiteral("ORA-06502: numeric error\nORA-06512: at line 1")},
        ShownCase{"only_the_first_lines", QStringLiteral("x\n").repeated(20),
                  QStringLiteral("x\n").repeated(8) + QStringLiteral("...")}),
    [](const ::testing::TestParamInfo<ShownCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace dac
