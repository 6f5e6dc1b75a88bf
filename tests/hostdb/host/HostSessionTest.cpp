/*
 * Runs SQL through the data-access layer against a host database file created anew for each test,
 * and checks what SET ROLE opens up and which state belongs to a single session. The first two
 * tests start from connection(), which has no role yet; the others start from session(), which
 * sends SET ROLE first. Statements that may be refused go through errorOf, where empty text means
 * success. Clock offset and company grants are changed through a HostAdminConnection on the same
 * file, beside the sessions under test.
 */
#include "TestHostDatabase.h"

#include <QDateTime>

namespace hostdb::test {
namespace {

using HostSessionTest = TestHostDatabase;

TEST_F(HostSessionTest, SetRoleChecksTheRolePassword)
{
    auto c = connection();
    // The false makes errorOf call execute() instead of open(), since SET ROLE returns no rows.
    EXPECT_EQ(errorOf(*c, QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY WRONGPASSWORD"), false),
              QStringLiteral("ORA-01979: missing or invalid password for role 'DUVRA_USER'"));
    // The password is right here and only the role name is wrong, so the other error code shows
    // that the two are checked separately.
    EXPECT_EQ(errorOf(*c, QStringLiteral("SET ROLE OTHER_ROLE IDENTIFIED BY ") + kRolePassword, false),
              QStringLiteral("ORA-01924: role 'OTHER_ROLE' not granted or does not exist"));
    EXPECT_FALSE(errorOf(*c, QStringLiteral("SELECT CODIGO_EMPRESA FROM DUVRA_FIS.EMPRESA")).isEmpty())
        << "a refused SET ROLE enables nothing";
    EXPECT_EQ(errorOf(*c, QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY ") + kRolePassword, false), QString());
}

TEST_F(HostSessionTest, HostTablesAndPackagesNeedTheRole)
{
    auto c = connection();
    // The same statements run before and after SET ROLE on one connection, so the role is the only
    // thing that can change the outcome.
    const QString statements[] = {
        QStringLiteral("SELECT CODIGO_EMPRESA FROM DUVRA_FIS.EMPRESA"),
        QStringLiteral("SELECT CHAVE FROM DUVRA.CLAUSULA_IN"),
        QStringLiteral("SELECT DUVRA.PKG_DUVRA.GET_EMPRESA FROM DUAL"),
    };
    for (const QString& sql : statements)
        EXPECT_FALSE(errorOf(*c, sql).isEmpty()) << sql.toStdString();
    // Kept out of the array because it returns no rows and has to run through execute(). It shows
    // that even the scratch list is closed without the role.
    EXPECT_FALSE(errorOf(*c, QStringLiteral("DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = 4"), false).isEmpty());

    execute(*c, QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY ") + kRolePassword);
    for (const QString& sql : statements)
        EXPECT_EQ(errorOf(*c, sql), QString()) << sql.toStdString();
}

TEST_F(HostSessionTest, WithTheRoleOnlyTheScratchListIsWritableAndInternalTablesStayHidden)
{
    auto c = session();
    const struct {
        const char* sql;
        // Picks open() or execute() in errorOf; the flag has to fit the statement, so that the
        // error comes from the refusal and not from the way it was run.
        bool returnsRows;
    } refused[] = {
        {"SELECT USER_NAME FROM HOSTDB_USER", true},
        {"SELECT VALUE FROM HOSTDB_SETTING", true},
        {"SELECT COUNT(*) FROM HOSTDB_ROLE", true},
        {"INSERT INTO DUVRA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (9)", false},
        {"DELETE DUVRA_PEC.GTA WHERE ID_GTA = 1", false},
        {"INSERT INTO HOSTDB_SETTING (NAME, VALUE) VALUES ('CLOCK_OFFSET_SECONDS', '60')", false},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(errorOf(*c, QString::fromUtf8(r.sql), r.returnsRows).isEmpty()) << r.sql;

    // Two rows with different keys: 12 + 3 would sum to 15, so the 3 below proves that the DELETE
    // ran and took only key 4.
    execute(*c, QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (4, 'UE', 12)"));
    execute(*c, QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (5, 'MI', 3)"));
    execute(*c, QStringLiteral("DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = 4"));
    EXPECT_EQ(value(*c, QStringLiteral("SELECT SUM(NUMERO) FROM DUVRA.CLAUSULA_IN")).toDouble(), 3.0);
}

TEST_F(HostSessionTest, ScratchListIsPrivateToEachSession)
{
    auto first = session();
    auto second = session(QStringLiteral("bruno"), QStringLiteral("senha-do-bruno"));
    // Both sessions use key 4 on purpose. With a shared list, the second session's DELETE would
    // also remove UE:10; here it removes only its own MI:7 before CN:2 goes in.
    execute(*first, QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (4, 'UE', 10)"));
    execute(*second, QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (4, 'MI', 7)"));
    execute(*second, QStringLiteral("DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = 4"));
    execute(*second, QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (4, 'CN', 2)"));

    const QString list = QStringLiteral("SELECT CARACTER || ':' || NUMERO FROM DUVRA.CLAUSULA_IN WHERE CHAVE = 4");
    EXPECT_EQ(value(*first, list).toString(), QStringLiteral("UE:10"));
    EXPECT_EQ(value(*second, list).toString(), QStringLiteral("CN:2"));

    // The next statement opens the connection again as a new session, so the role has to be set
    // once more before the list can be read.
    first->close();
    execute(*first, QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY ") + kRolePassword);
    EXPECT_EQ(value(*first, QStringLiteral("SELECT COUNT(*) FROM DUVRA.CLAUSULA_IN")).toInt(), 0)
        << "a new session starts with an empty list";
}

TEST_F(HostSessionTest, UserIsTheSessionUserInUpperCase)
{
    // The user was created as "bruno"; logging in as "Bruno" shows that the name matches whatever
    // its case.
    auto c = session(QStringLiteral("Bruno"), QStringLiteral("senha-do-bruno"));
    EXPECT_EQ(value(*c, QStringLiteral("SELECT TRIM(USER) USUARIO FROM DUAL")).toString(), QStringLiteral("BRUNO"));
}

TEST_F(HostSessionTest, SysdateIsTheServerClockWithItsOffset)
{
    const struct {
        // Seconds added to the server clock: none, 3 h 2 min ahead (10920) and 5 h behind
        // (-18000).
        qint64 offsetSeconds;
    } cases[] = {{0}, {3 * 3600 + 120}, {-5 * 3600}};
    auto c = session();
    for (const auto& each : cases) {
        // Set while the session is already open, so the new offset has to reach its next statement
        // without a reconnect.
        HostAdminConnection(path()).setClockOffsetSeconds(each.offsetSeconds);
        // SYSDATE holds whole seconds, so a reading at 10:00:00.9 may come back as 10:00:00. The
        // second of slack on each side keeps that from failing the comparison.
        const QDateTime before = QDateTime::currentDateTime().addSecs(each.offsetSeconds - 1);
        const QDateTime server = value(*c, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toDateTime();
        const QDateTime after = QDateTime::currentDateTime().addSecs(each.offsetSeconds + 1);
        EXPECT_TRUE(server >= before && server <= after)
            << each.offsetSeconds << ": " << server.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(HostSessionTest, CurrentCompanyIsSetPerSessionAndKeptOnARefusedChange)
{
    auto c = session();
    // Logged in as the same user as c, so a company kept per user instead of per session would
    // show up here.
    auto other = session();
    const QString current = QStringLiteral("SELECT DUVRA.PKG_DUVRA.GET_EMPRESA FROM DUAL");
    EXPECT_EQ(value(*c, current).toDouble(), 0.0) << "company 0 until one is set";

    dac::Query set(*c);
    set.setSql(QStringLiteral("BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(:empresa); END;"));
    set.setParam(QStringLiteral("empresa"), 12.0, dac::FieldType::Double);
    set.execute();
    EXPECT_EQ(value(*c, current).toDouble(), 12.0);
    EXPECT_EQ(value(*other, current).toDouble(), 0.0) << "each session has its own company";

    // Text that is not a number, and NULL: both must raise an error naming the procedure and leave
    // the 12 set above in place.
    const QString refused[] = {QStringLiteral("BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA('doze'); END;"),
                               QStringLiteral("BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(NULL); END;")};
    for (const QString& sql : refused) {
        const QString error = errorOf(*c, sql, false);
        EXPECT_TRUE(error.contains(QStringLiteral("DUVRA.PKG_DUVRA.SET_EMPRESA"))) << error.toStdString();
    }
    EXPECT_EQ(value(*c, current).toDouble(), 12.0);
}

TEST_F(HostSessionTest, NlsParametersRun)
{
    auto c = session();
    // Checks only that the call raises no error, not what it sets.
    EXPECT_EQ(errorOf(*c, QStringLiteral("BEGIN DUVRA.SET_NLS_PARAMETERS; END;"), false), QString());
}

TEST_F(HostSessionTest, CompanyPermissionFollowsTheUsersGrants)
{
    {
        // The block ends the admin connection before the sessions below open.
        HostAdminConnection admin(path());
        admin.grantCompany(QStringLiteral("bruno"), 5);
    }
    // ana has no grant for 99 but sees all companies. bruno has 2 from the set-up and 5 from the
    // grant above; 3 is in neither, so it gives 0.
    const struct {
        const char* user;
        const char* password;
        double company;
        int expected;
    } cases[] = {
        {"ana", "senha-da-ana", 1, 1},     {"ana", "senha-da-ana", 99, 1},    {"bruno", "senha-do-bruno", 2, 1},
        {"bruno", "senha-do-bruno", 5, 1}, {"bruno", "senha-do-bruno", 3, 0},
    };
    for (const auto& each : cases) {
        auto c = session(QString::fromUtf8(each.user), QString::fromUtf8(each.password));
        EXPECT_EQ(value(*c, QStringLiteral("SELECT DUVRA.PERMISSAO_EMPRESA(:c) P FROM DUAL"),
                        {{QStringLiteral("c"), each.company}})
                      .toInt(),
                  each.expected)
            << each.user << " company " << each.company;
    }
    auto c = session();
    // A NULL company gives 0 even for ana, who may see all of them.
    EXPECT_EQ(value(*c, QStringLiteral("SELECT DUVRA.PERMISSAO_EMPRESA(NULL) P FROM DUAL")).toInt(), 0);
}

} // namespace
} // namespace hostdb::test
