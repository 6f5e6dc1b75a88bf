#include "hostdb/host/HostDriverHooks.h"

#include "dac/DatabaseError.h"

#include <gtest/gtest.h>

// What the data-access layer gets for a statement the translator refuses: code HOSTDB-TRANSLATE,
// the message bounded and escaped with its line:column, and as the statement line a masked,
// bounded, escaped excerpt of the failing line, or nothing of a SET ROLE.
namespace hostdb::test {
namespace {

dac::DatabaseError refusal(const QString& statement)
{
    try {
        HostDriverHooks().translate(statement);
    } catch (const dac::DatabaseError& error) {
        return error;
    }
    ADD_FAILURE() << "translated without error: " << statement.left(80).toStdString();
    return dac::DatabaseError(QString(), QString());
}

TEST(HostTranslationErrors, NameTheConstructAndWhereItStands)
{
    const dac::DatabaseError error = refusal(QStringLiteral("select 1\n  from dual minus select 2 from dual"));
    EXPECT_EQ(error.driverCode(), QStringLiteral("HOSTDB-TRANSLATE"));
    EXPECT_EQ(error.driverMessage(), QStringLiteral("MINUS is not supported at 2:13"));
    EXPECT_EQ(error.statementFirstLine(), QStringLiteral("from dual minus select 2 from dual"));
}

TEST(HostTranslationErrors, ShowControlCharactersEscapedAndLongNamesCut)
{
    EXPECT_EQ(refusal(QStringLiteral("select \x1b[2J from dual")).driverMessage(),
              QStringLiteral("unexpected character '\\x1B' (U+001b) at 1:8"));

    const dac::DatabaseError longName =
        refusal(QStringLiteral("select %1(1) from dual").arg(QStringLiteral("F").repeated(1000)));
    const QString message = longName.driverMessage();
    EXPECT_TRUE(longName.text().contains(QStringLiteral("FFF... at 1:8 (code HOSTDB-TRANSLATE)")))
        << "the position survives the bound on what the error shows: " << longName.text().toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("function FFF"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("FFF... at 1:8"))) << message.toStdString();
    EXPECT_LE(message.size(), 260);
}

// The statement line is the line that failed, cut around the failing column and escaped, however
// long the line and whatever it holds.
TEST(HostTranslationErrors, QuoteABoundedEscapedExcerptOfTheFailingLine)
{
    const QString statement = QStringLiteral("select 1\nfrom dual\nwhere 'a\x1b' = ")
        + QStringLiteral("x").repeated(120000) + QStringLiteral(" merge ") + QStringLiteral("y").repeated(1000);
    const dac::DatabaseError longLine = refusal(statement);
    EXPECT_TRUE(longLine.driverMessage().endsWith(QStringLiteral(" at 3:120015")))
        << longLine.driverMessage().toStdString();
    EXPECT_EQ(longLine.statementFirstLine(),
              QStringLiteral("...") + QStringLiteral("x").repeated(39) + QStringLiteral(" merge ")
                  + QStringLiteral("y").repeated(34) + QStringLiteral("..."));

    EXPECT_EQ(refusal(QStringLiteral("select 'a\x1b[2J' from dual where")).statementFirstLine(),
              QStringLiteral("select 'a\\x1B[2J' from dual where"));
}

// The role password must not reach the message or the statement line kept with it, whether the
// tokenizer or the parser refuses the statement.
TEST(HostTranslationErrors, SetRoleErrorsNeverShowThePassword)
{
    for (const QString& statement : {QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY Sup3rSecret%"),
                                     QStringLiteral("SET ROLE DUVRA_USER Sup3rSecret")}) {
        const dac::DatabaseError error = refusal(statement);
        EXPECT_FALSE(error.text().contains(QStringLiteral("Sup3rSecret"))) << error.text().toStdString();
        EXPECT_EQ(error.statementFirstLine(), QStringLiteral("SET ROLE ***")) << statement.toStdString();
    }
}

} // namespace
} // namespace hostdb::test
