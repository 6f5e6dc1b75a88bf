/*
 * Checks how a value is looked up by key in a text of KEY=value lines. Each row builds a
 * ConnectionText from its text, asks for one key and compares the answer exactly, blanks included.
 * A missing key and a key with an empty value both give an empty string, so a caller of value()
 * alone cannot tell them apart.
 */
#include "data/ConnectionText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    const char* text;
    const char* key;
    const char* expected;
};

class ConnectionTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ConnectionTextTest, FindsTheValueOfAKey)
{
    const TextCase& c = GetParam();
    const data::ConnectionText text(QString::fromUtf8(c.text));
    EXPECT_EQ(text.value(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.text;
}

// A line is split at its first "=": "PASSWORD=a=b==c" gives "a=b==c". CR, LF and CR LF each end a
// line, so LF CR leaves an empty line between two ends, which is skipped.
const TextCase kCases[] = {
    {"LowerCaseKey", "server name=HOSTA\r\n", "SERVER NAME", "HOSTA"},
    {"MixedCaseKey", "User Name=joao", "USER NAME", "joao"},
    {"BlankBeforeEqualsIsPartOfTheName", "SERVER NAME =HOSTA\r\n", "SERVER NAME", ""},
    {"BlankAfterEqualsIsPartOfTheValue", "PASSWORD= x \r\n", "PASSWORD", " x "},
    {"EqualsInsideThePassword", "PASSWORD=a=b==c\r\n", "PASSWORD", "a=b==c"},
    {"FirstOfTwoLinesWins", "USER NAME=first\r\nUSER NAME=second\r\n", "USER NAME", "first"},
    {"FirstWinsEvenWhenEmpty", "USER NAME=\r\nUSER NAME=second\r\n", "USER NAME", ""},
    {"EmptyDefaultCompany", "SERVER NAME=H\r\nDEFAULT COMPANY=\r\n", "DEFAULT COMPANY", ""},
    {"MissingDefaultCompany", "SERVER NAME=H\r\nUSER NAME=U\r\n", "DEFAULT COMPANY", ""},
    {"CrLfEnds", "SERVER NAME=a\r\nUSER NAME=b\r\n", "USER NAME", "b"},
    {"CrLfLeavesNoCrInTheValue", "SERVER NAME=a\r\nUSER NAME=b", "SERVER NAME", "a"},
    {"LoneCrEnds", "SERVER NAME=a\rUSER NAME=b", "USER NAME", "b"},
    {"LoneCrLeavesNothingInTheValue", "SERVER NAME=a\rUSER NAME=b", "SERVER NAME", "a"},
    {"LoneLfEnds", "SERVER NAME=a\nUSER NAME=b", "USER NAME", "b"},
    {"LfCrIsTwoLineEnds", "SERVER NAME=a\n\rUSER NAME=b", "USER NAME", "b"},
    {"MixedLineEnds", "SERVER NAME=a\rPASSWORD=p\nUSER NAME=b\r\nDEFAULT COMPANY=3", "DEFAULT COMPANY", "3"},
    {"LineWithoutEqualsNeverMatches", "SERVER NAME\r\nSERVER NAME=x", "SERVER NAME", "x"},
    {"EmptyLinesAreSkipped", "\r\n\r\n\nUSER NAME=b\r\n", "USER NAME", "b"},
    {"TrailingCrAtTheEnd", "SERVER NAME=a\r", "SERVER NAME", "a"},
    {"OtherLinesAreIgnored", "PORT=1521\r\nSERVER NAME=h", "SERVER NAME", "h"},
    {"EmptyText", "", "SERVER NAME", ""},
    {"NonAsciiValue", "PASSWORD=ação€", "PASSWORD", "ação€"},
};

// Row names become test names, so each must be unique in its table and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ConnectionTextTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TextCase>& test) { return std::string(test.param.name); });

} // namespace
