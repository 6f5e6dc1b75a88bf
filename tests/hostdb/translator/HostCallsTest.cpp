/*
 * Runs session statements on a test database and compares its list of recorded host calls, which
 * shows what reached the functions after translation and binding.
 */
#include "TranslatorTestDatabase.h"

#include <gtest/gtest.h>

namespace hostdb::test {
namespace {

// The host functions a translated session statement calls, in order and with their arguments.

TEST(TranslatorSession, BlockCallsEachProcedureInOrder)
{
    TranslatorTestDatabase database;
    database.run(QStringLiteral("BEGIN DUVRA.SET_NLS_PARAMETERS; DUVRA.PKG_DUVRA.SET_EMPRESA(:empresa); END;"),
                 {{QStringLiteral("empresa"), 7}});
    EXPECT_EQ(database.hostCalls(),
              QStringList(
                  {QStringLiteral("DUVRA__SET_NLS_PARAMETERS()"), QStringLiteral("DUVRA__PKG_DUVRA__SET_EMPRESA(7)")}));
}

TEST(TranslatorSession, SetRolePassesRoleAndPasswordAsText)
{
    struct Case {
        const char* statement;
        const char* call;
    };
    // The quoted password holds a quote, a semicolon, a parenthesis and a comment mark, which must
    // arrive as plain text and not end the literal or the statement.
    const Case roleCases[] = {
        {"SET ROLE DUVRA_USER IDENTIFIED BY Abc123XYZ", "HOSTDB_SET_ROLE(DUVRA_USER,Abc123XYZ)"},
        {"set role duvra_user identified by \"It's; a secret')--\"", "HOSTDB_SET_ROLE(DUVRA_USER,It's; a secret')--)"},
    };
    for (const Case& c : roleCases) {
        // A new database per case, so that the list holds this case's call alone.
        TranslatorTestDatabase database;
        database.run(QString::fromUtf8(c.statement));
        EXPECT_EQ(database.hostCalls(), QStringList{QString::fromUtf8(c.call)}) << c.statement;
    }
}

} // namespace
} // namespace hostdb::test
