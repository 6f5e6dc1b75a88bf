#include "hostdb/translator/Translator.h"

#include <gtest/gtest.h>

#include <string>

namespace hostdb::test {
namespace {

// A control character in a statement is refused naming it by its code, with where it stands.
// The refusals of constructs are plain text in cases/refused.test; these inputs are kept here,
// where their characters can be written as escapes.
struct RefusalCase {
    const char* name;
    const char* oracle;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

const RefusalCase refusals[] = {
    {"escape_character", "select \x1b[2J from dual", "unexpected character '\x1b' (U+001b) at 1:8"},
    {"start_of_heading_character", "select 1\x01 from dual", "unexpected character '\x01' (U+0001) at 1:9"},
};

class TranslatorRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TranslatorRefusalTest, NamesTheCharacterAndWhereItStands)
{
    const RefusalCase& c = GetParam();
    try {
        translate(QString::fromUtf8(c.oracle));
        FAIL() << "translated without error";
    } catch (const TranslationError& error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(QString::fromUtf8(c.message)))
            << "message: " << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorRefusalTest, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& param) {
                             return std::string(param.param.name);
                         });

// The error tells where the failure stands in the text, so that the line around it can be
// shown; the message is kept as written, however long.
TEST(TranslatorRefusal, ErrorPointsAtTheFailureInTheText)
{
    const QString statement = QStringLiteral("select 1\nfrom dual\nwhere 1 = ") + QStringLiteral("x").repeated(5000)
        + QStringLiteral(" merge");
    try {
        translate(statement);
        FAIL() << "translated without error";
    } catch (const TranslationError& error) {
        EXPECT_EQ(error.where().line, 3);
        EXPECT_EQ(error.where().column, 5012);
        EXPECT_EQ(statement.mid(error.offset(), 5), QStringLiteral("merge"));
        EXPECT_EQ(error.statementText(), TranslationError::StatementText::Showable);
    }
    const QString longName = QStringLiteral("F").repeated(1000);
    try {
        translate(QStringLiteral("select %1(1) from dual").arg(longName));
        FAIL() << "translated without error";
    } catch (const TranslationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("function %1 is not supported").arg(longName));
    }
}

// The role password must not reach the message, and the statement is marked as one none of whose
// text may be shown.
TEST(TranslatorRefusal, SetRoleErrorsNeverQuoteThePassword)
{
    const char* const statements[] = {
        "SET ROLE DUVRA_USER IDENTIFIED BY Sup3rSecret extra",
        "SET ROLE DUVRA_USER Sup3rSecret",
        "SET ROLE DUVRA_USER IDENTIFIED BY Sup3rSecret%",
        "SET ROLE DUVRA_USER IDENTIFIED BY \"Sup3rSecret",
    };
    for (const char* statement : statements) {
        try {
            translate(QString::fromUtf8(statement));
            ADD_FAILURE() << "translated without error: " << statement;
        } catch (const TranslationError& error) {
            EXPECT_FALSE(error.message().contains(QStringLiteral("Sup3rSecret"))) << error.what();
            EXPECT_FALSE(error.message().contains(QStringLiteral("%"))) << error.what();
            EXPECT_EQ(error.statementText(), TranslationError::StatementText::Secret) << statement;
        }
    }
}

} // namespace
} // namespace hostdb::test
