/*
 * Checks how SQL text and driver messages are made fit to show, with passwords replaced by *** and
 * long statements cut to an excerpt. Tables of input and expected text drive the masking and
 * excerpt tests. The excerpt rows share one test body, which picks maskedFirstLine or
 * maskedExcerpt by the sign of the position. The last tests cover redact, which takes secrets as a
 * list, such as the one secretsIn gets from a statement, and masks them in another text.
 */
#include "dac/StatementTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dac {
namespace {

struct MaskCase {
    const char* sql;
    const char* masked;
};

class SecretMasking : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SecretMasking, HidesTheTokenAfterIdentifiedBy)
{
    EXPECT_EQ(maskSecrets(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().masked));
}

// The rows fix where a token starts and ends. Case and the white space between the words don't
// matter, a newline included. A quoted password goes as a whole with its quotes and inner space,
// while a following semicolon, clause or closing apostrophe stays. A bind name is masked like a
// literal, and a statement that stops after BY is returned unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, SecretMasking,
    ::testing::Values(
        MaskCase{"SET ROLE DUVRA_USER IDENTIFIED BY ABC123XYZ", "SET ROLE DUVRA_USER IDENTIFIED BY ***"},
        MaskCase{"set role r identified   by\n  s3cr3t;", "set role r identified   by\n  ***;"},
        MaskCase{"SET ROLE R IDENTIFIED BY \"Quoted Pwd\"", "SET ROLE R IDENTIFIED BY ***"},
        MaskCase{"ALTER USER A IDENTIFIED BY p1 ACCOUNT UNLOCK", "ALTER USER A IDENTIFIED BY *** ACCOUNT UNLOCK"},
        MaskCase{"EXECUTE IMMEDIATE 'SET ROLE R IDENTIFIED BY pw'", "EXECUTE IMMEDIATE 'SET ROLE R IDENTIFIED BY ***'"},
        MaskCase{"SET ROLE R IDENTIFIED BY :pwd", "SET ROLE R IDENTIFIED BY ***"},
        MaskCase{"SET ROLE R IDENTIFIED BY", "SET ROLE R IDENTIFIED BY"},
        MaskCase{"SELECT identified_by FROM t", "SELECT identified_by FROM t"},
        MaskCase{"SELECT 1 FROM DUAL", "SELECT 1 FROM DUAL"}));

TEST(SecretParameterNames, SpeakOfAPassword)
{
    // The telling word may stand anywhere in the name and in either case, as in "userPwd" or
    // "nova_senha".
    for (const char* name : {"PASSWORD", "p_password", "PWD", "userPwd", "SENHA", "nova_senha", "SECRET", "api_secret"})
        EXPECT_TRUE(isSecretParameterName(QString::fromUtf8(name))) << name;
    // Near misses must stay readable: "PASS" and "WORD" are the halves of a telling word, and
    // neither counts alone.
    for (const char* name : {"EMPRESA", "DATA_ABATE", "ID_LINHA_PRODUCAO", "PASS", "WORD"})
        EXPECT_FALSE(isSecretParameterName(QString::fromUtf8(name))) << name;
}

TEST(MaskedFirstLine, IsTheFirstNonBlankLineMasked)
{
    EXPECT_EQ(maskedFirstLine(QStringLiteral("\n  SELECT a\nFROM t")), QStringLiteral("SELECT a"));
    // The password on the next line must not survive the cut.
    EXPECT_EQ(maskedFirstLine(QStringLiteral("SET ROLE R IDENTIFIED BY\nPW")),
              QStringLiteral("SET ROLE R IDENTIFIED BY"));
    EXPECT_EQ(maskedFirstLine(QStringLiteral("SET ROLE R IDENTIFIED BY PW\n")),
              QStringLiteral("SET ROLE R IDENTIFIED BY ***"));
}

// What an error message may quote of a statement: bounded, around the place that failed, with
// control characters escaped and secrets masked before the text is cut.
struct ExcerptCase {
    const char* name;
    QString sql;
    // An offset into the original, unmasked SQL, so masking that shortens the text must shift it.
    qsizetype position; // negative: the first non-blank line
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExcerptCase. It makes a failure print the row's name.
void PrintTo(const ExcerptCase& c, std::ostream* out)
{
    *out << c.name;
}

QString repeated(const char* text, int times)
{
    return QString::fromUtf8(text).repeated(times);
}

std::vector<ExcerptCase> excerptCases()
{
    // 120014 characters, so an excerpt has to be cut on one side or on both, depending on the
    // position.
    const QString longLine = QStringLiteral("SELECT ") + repeated("a", 120000) + QStringLiteral(" FROM t");
    // The secret fills offsets 75 to 274 of 336. Masking turns its 200 characters into three,
    // which moves everything behind it back by 197.
    const QString secretLine = repeated("x", 60) + QStringLiteral(" IDENTIFIED BY ") + repeated("p", 200)
        + QStringLiteral(" ") + repeated("y", 60);
    // The bound is 80 characters before escaping, with "..." added at each cut end: "SELECT " is
    // 7, so 73 letters follow. With a position inside the secret, the window is laid around the
    // mask's start at 75 and runs from 35 to 115, which leaves 25 x and 36 y. Position 400 becomes
    // 203 after masking, so the window starts at 163, among the " z" pairs. In the surrogate row,
    // "a" and 39 pairs make 79 units; a 40th pair would make 81, so it is dropped whole.
    return {
        {"short_first_line", QStringLiteral("\n  SELECT a\nFROM t"), -1, QStringLiteral("SELECT a")},
        {"long_first_line_keeps_its_start", longLine, -1,
         QStringLiteral("SELECT ") + repeated("a", 73) + QStringLiteral("...")},
        {"long_line_around_the_position", longLine, 60000,
         QStringLiteral("...") + repeated("a", 80) + QStringLiteral("...")},
        {"position_near_the_end", longLine, longLine.size() - 1,
         QStringLiteral("...") + repeated("a", 73) + QStringLiteral(" FROM t")},
        {"line_of_the_position", QStringLiteral("SELECT a\n  FROM t\nWHERE b = 1"), 12, QStringLiteral("FROM t")},
        {"escape_and_control_characters", QStringLiteral("SELECT '\x1B[2J' \x01x\u202Ey\tz FROM t"), -1,
         QStringLiteral("SELECT '\\x1B[2J' \\x01x\\u202Ey z FROM t")},
        {"carriage_return_ends_the_first_line", QStringLiteral("SELECT a\rFROM t"), -1, QStringLiteral("SELECT a")},
        {"carriage_return_inside_the_line_of_a_position", QStringLiteral("SELECT a\rFROM t"), 9,
         QStringLiteral("SELECT a\\x0DFROM t")},
        {"secret_masked_before_the_first_line_is_cut", secretLine, -1,
         repeated("x", 60) + QStringLiteral(" IDENTIFIED BY ***") + QStringLiteral(" y...")},
        {"secret_masked_around_a_position_inside_it", secretLine, 150,
         QStringLiteral("...") + repeated("x", 25) + QStringLiteral(" IDENTIFIED BY *** ") + repeated("y", 36)
             + QStringLiteral("...")},
        {"secret_before_the_position", secretLine + repeated(" z", 100), 400,
         QStringLiteral("...") + repeated(" z", 40) + QStringLiteral("...")},
        // Found by fuzzing: a line of format characters grows sixfold when escaped, and stays
        // bounded by the excerpt's length in characters.
        {"format_characters_escaped_within_the_bound", repeated("\u061C", 100) + QString(88, QChar(0)), -1,
         repeated("\\u061C", 80) + QStringLiteral("...")},
        {"surrogate_pair_never_split", QStringLiteral("a") + repeated("\U0001F404", 100), 0,
         QStringLiteral("a") + repeated("\U0001F404", 39) + QStringLiteral("...")},
    };
}

class StatementExcerpt : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(StatementExcerpt, IsBoundedEscapedAndMasked)
{
    const ExcerptCase& c = GetParam();
    // The two functions differ on a carriage return: the first-line form ends the line there, the
    // positional form keeps it and shows it as \x0D.
    const QString shown = c.position < 0 ? maskedFirstLine(c.sql) : maskedExcerpt(c.sql, c.position);
    EXPECT_EQ(shown, c.expected) << shown.toStdString();
    // Two p's in a row can come only from the long password of secretLine, so this catches a leak
    // even if an expected text were wrong. New rows must not contain "pp" for another reason.
    EXPECT_FALSE(shown.contains(QStringLiteral("pp")));
}

// The row's name becomes part of the test name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, StatementExcerpt, ::testing::ValuesIn(excerptCases()),
                         [](const ::testing::TestParamInfo<ExcerptCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(Redact, RemovesSecretsQuotedByADriverMessage)
{
    const QString sql = QStringLiteral("SET ROLE R IDENTIFIED BY Sup3rS3cret");
    // The driver quotes the bare token, so the quotation marks around it survive and the value
    // between them is replaced.
    EXPECT_EQ(redact(QStringLiteral("near \"Sup3rS3cret\": syntax error"), secretsIn(sql)),
              QStringLiteral("near \"***\": syntax error"));
}

// A secret is masked where it stands as a value of its own, never inside the message's words:
// masking the "e" of "connect" would spell out where a one-letter password's letter is.
TEST(Redact, MasksWholeValuesOnly)
{
    const struct {
        const char* message;
        const char* secret;
        const char* shown;
    } cases[] = {
        {"Cannot connect to database: logon denied", "e", "Cannot connect to database: logon denied"},
        {"login of user \"e\" failed", "e", "login of user \"***\" failed"},
        {"PWD=tiger;UID=scott", "tiger", "PWD=***;UID=scott"},
        {"tiger", "tiger", "***"},
        {"tigers are not tiger2 nor tiger", "tiger", "tigers are not tiger2 nor ***"},
        {"key p@ss! given", "p@ss!", "key *** given"},
        {"p@ss!given", "p@ss!", "***given"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(redact(QString::fromUtf8(c.message), {QString::fromUtf8(c.secret)}), QString::fromUtf8(c.shown))
            << c.message;
    }
}

} // namespace
} // namespace dac
