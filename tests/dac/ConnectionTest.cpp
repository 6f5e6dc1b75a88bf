/*
 * Exercises the life of a Connection and the driver registry on SQLite, through fixture hooks that
 * count sessions opened and closing and can demand a password. A statement or open() starts a
 * session, a changed parameter ends it, and the after-connect callback runs in between. Failed
 * connects are checked for two things at once: that the error names the database and the cause,
 * and that it does not show the password.
 */
#include "SqliteFixture.h"

#include "dac/DatabaseError.h"
#include "dac/DriverRegistry.h"

#include <QSqlDatabase>

#include <functional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace dac {
namespace {

using ConnectionTest = test::SqliteFixture;

TEST_F(ConnectionTest, StatementOnClosedConnectionOpensItWithTheParametersHeldThen)
{
    // Guards the premise: the fixture hands over a configured but closed connection, so the
    // session counted below can only come from execute().
    ASSERT_FALSE(connection.isOpen());
    execute(QStringLiteral("CREATE TABLE t (a NUMBER(4))"));
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(hooks->sessionsOpened, 1);
    EXPECT_EQ(connection.database().databaseName(), databasePath());
    EXPECT_EQ(connection.database().userName(), QStringLiteral("SCOTT"));
}

TEST_F(ConnectionTest, AfterConnectRunsOncePerTransitionToOpenBeforeTheStatement)
{
    QStringList events;
    // The callback runs a statement on the connection that is just being opened. It must already
    // count as open by then, or that statement would connect again and call the callback without
    // end.
    connection.afterConnect = [&](Connection& sender) {
        EXPECT_EQ(&sender, &connection);
        events << QStringLiteral("after-connect");
        // Set-up statements run on the sender without opening it again.
        execute(sender, QStringLiteral("CREATE TABLE IF NOT EXISTS setup_log (n INTEGER)"));
    };
    connection.setTraceHook([&](const TraceEvent& event) { events << event.sql; });

    execute(QStringLiteral("SELECT 1"));
    execute(QStringLiteral("SELECT 2"));
    connection.open();
    // The callback and its set-up statement come before SELECT 1, the statement that caused the
    // connect. SELECT 2 and the explicit open() find the connection open and add no second
    // after-connect.
    EXPECT_EQ(
        events,
        (QStringList{"after-connect", "CREATE TABLE IF NOT EXISTS setup_log (n INTEGER)", "SELECT 1", "SELECT 2"}));

    connection.close();
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(hooks->sessionsClosing, 1);
    execute(QStringLiteral("SELECT 3"));
    // Closing ends the transition, so SELECT 3 connects afresh: two callbacks and two sessions in
    // total.
    EXPECT_EQ(events.count(QStringLiteral("after-connect")), 2);
    EXPECT_EQ(hooks->sessionsOpened, 2);
}

TEST_F(ConnectionTest, ChangingAParameterOfAnOpenConnectionClosesIt)
{
    int connects = 0;
    connection.afterConnect = [&](Connection&) { ++connects; };
    struct Change {
        const char* label;
        std::function<void(Connection&)> apply;
    };
    // The order matters: "removed extra" needs the parameter that "new extra" added, since
    // removing an absent one leaves the connection open. The first entry shows that setting a
    // value closes the connection even when the value is the same.
    const Change changes[] = {
        {"same database again", [&](Connection& c) { c.setParam(QStringLiteral("DATABASE"), databasePath()); }},
        {"new extra", [](Connection& c) { c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("3")); }},
        {"removed extra", [](Connection& c) { c.removeParam(QStringLiteral("default company")); }},
        {"password", [](Connection& c) { c.setParam(QStringLiteral("password"), QStringLiteral("tiger")); }},
        {"driver", [](Connection& c) { c.setDriverId(QStringLiteral("testsqlite")); }},
    };
    for (const auto& change : changes) {
        connection.open();
        change.apply(connection);
        EXPECT_FALSE(connection.isOpen()) << change.label;
    }
    // Each of the five passes reopens the connection and then closes it by its change, so both
    // counts reach five.
    EXPECT_EQ(connects, 5);
    EXPECT_EQ(hooks->sessionsClosing, 5);

    connection.open();
    connection.removeParam(QStringLiteral("NOT THERE"));
    EXPECT_TRUE(connection.isOpen()) << "removing an absent parameter changes nothing";
}

TEST_F(ConnectionTest, ParameterNamesIgnoreCaseAndKeepTheirOrder)
{
    connection.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("7"));
    connection.setParam(QStringLiteral("user_name"), QStringLiteral("ADAM"));
    EXPECT_EQ(connection.param(QStringLiteral("USER_NAME")), QStringLiteral("ADAM"));
    EXPECT_EQ(connection.param(QStringLiteral("Default Company")), QStringLiteral("7"));
    EXPECT_EQ(connection.params().items().size(), 4u);
    // Setting user_name replaced the value in place: the entry keeps its second position and its
    // earlier spelling, User_Name.
    EXPECT_EQ(connection.params().items().at(1).first, QStringLiteral("User_Name"));
    connection.removeParam(QStringLiteral("default COMPANY"));
    EXPECT_FALSE(connection.params().contains(QStringLiteral("DEFAULT COMPANY")));
    // An absent parameter reads as an empty string; QString compares null and empty as equal, so
    // either passes.
    EXPECT_EQ(connection.param(QStringLiteral("DEFAULT COMPANY")), QString());
}

TEST_F(ConnectionTest, RefusedLoginLeavesTheConnectionClosedAndNamesTheDatabase)
{
    // The hooks now demand a password other than the configured one, so the lazy open inside
    // execute() is refused.
    hooks->requiredPassword = QStringLiteral("other");
    bool afterConnectRan = false;
    connection.afterConnect = [&](Connection&) { afterConnectRan = true; };
    try {
        execute(QStringLiteral("SELECT 1"));
        FAIL() << "connected with a wrong password";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.driverCode(), QStringLiteral("1017"));
        EXPECT_TRUE(error.driverMessage().contains(databasePath())) << error.what();
        EXPECT_TRUE(error.driverMessage().contains(QStringLiteral("logon denied"))) << error.what();
        EXPECT_FALSE(error.text().contains(QStringLiteral("tiger"))) << error.what();
    }
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(connection.database().isOpen());
    // The callback belongs to a successful login only; set-up statements would have no session to
    // run on here.
    EXPECT_FALSE(afterConnectRan);
}

// The message's own words and the user name stay readable whatever the password is.
TEST_F(ConnectionTest, ARefusedLoginMasksOnlyWhatTheMessageEchoes)
{
    hooks->requiredPassword = QStringLiteral("other");
    // Both passwords occur in the message for other reasons: "e" is in its ordinary words and
    // "scott" is also the user name. Replacing every occurrence would turn "connect" into
    // "conn***ct" and hide the user.
    for (const QString& password : {QStringLiteral("e"), QStringLiteral("scott")}) {
        connection.setParam(QStringLiteral("User_Name"), QStringLiteral("scott"));
        connection.setParam(QStringLiteral("Password"), password);
        try {
            connection.open();
            FAIL() << "connected with a wrong password";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("Cannot connect to database"))) << error.what();
            EXPECT_TRUE(error.text().contains(QStringLiteral("as user \"scott\""))) << error.what();
            EXPECT_FALSE(error.text().contains(QStringLiteral("***"))) << error.what();
        }
    }
}

TEST_F(ConnectionTest, FailingAfterConnectLeavesItOpenAndPropagates)
{
    connection.afterConnect = [](Connection&) {
        throw DatabaseError(QStringLiteral("1979"), QStringLiteral("invalid role password"),
                            QStringLiteral("SET ROLE"));
    };
    EXPECT_THROW(connection.open(), DatabaseError);
    // The login itself succeeded, so the callback's error reaches the caller of open() while the
    // session stays.
    EXPECT_TRUE(connection.isOpen());
    // The callback throws whenever it runs, so a statement that passes proves that no second
    // connect took place.
    EXPECT_NO_THROW(execute(QStringLiteral("SELECT 1"))) << "no second connect while open";
}

TEST(DriverRegistry, StartsWithOraAndOdbcWithoutHooksAndIgnoresCase)
{
    const auto ora = findDriver(QStringLiteral("ORA"));
    ASSERT_TRUE(ora.has_value());
    EXPECT_EQ(ora->qtDriver, QStringLiteral("QOCI"));
    EXPECT_EQ(ora->hooks, nullptr);
    const auto odbc = findDriver(QStringLiteral("odbc"));
    ASSERT_TRUE(odbc.has_value());
    EXPECT_EQ(odbc->qtDriver, QStringLiteral("QODBC"));
    EXPECT_EQ(odbc->hooks, nullptr);
    // Registered in mixed case and looked up in lower case, so the folding is checked for added
    // entries as well as for the built-in ones.
    test::registerTestSqlite(QStringLiteral("MixedCase"));
    EXPECT_TRUE(findDriver(QStringLiteral("mixedcase")).has_value());
    EXPECT_FALSE(findDriver(QStringLiteral("Nothing")).has_value());
}

TEST(DriverRegistry, RefusesAQtDriverWithoutHooksThatItCannotRead)
{
    // QSQLITE with null hooks is refused, although the built-in QOCI and QODBC entries have none
    // either.
    EXPECT_THROW(registerDriver(QStringLiteral("Plain"), DriverEntry{QStringLiteral("QSQLITE"), nullptr, {}}),
                 std::invalid_argument);
    // The refusal must come before the entry is stored, or a later lookup would find a driver that
    // was rejected.
    EXPECT_FALSE(findDriver(QStringLiteral("Plain")).has_value());
}

TEST_F(ConnectionTest, UnknownOrMissingDriverIsAClearError)
{
    // Real hooks get this entry past the registration check, so the missing Qt plug-in shows up
    // only when a connection is opened.
    registerDriver(QStringLiteral("Absent"),
                   DriverEntry{QStringLiteral("QR01ABSENT"), hooks, QStringLiteral("install the absent plug-in")});
    struct Case {
        const char* driverId;
        QStringList mentions;
    };
    // Each case pairs a driver id with fragments the error must contain: an unknown id lists the
    // known ones, and a missing plug-in repeats the install hint given at registration.
    std::vector<Case> cases{{"Sybase", {"unknown driver id", "ORA", "ODBC"}},
                            {"", {"no driver id"}},
                            {"Absent", {"QR01ABSENT is not installed", "install the absent plug-in"}}};
    // Where the Qt OCI plug-in is missing (as here), "Ora" must say so by name and say what to install.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QOCI"))) {
        cases.push_back({"Ora", {"QOCI is not installed", "Oracle client"}});
        cases.push_back({"ora", {"QOCI is not installed", "Oracle client"}});
    }
    for (const Case& c : cases) {
        connection.setDriverId(QString::fromUtf8(c.driverId));
        try {
            connection.open();
            FAIL() << c.driverId;
        } catch (const DatabaseError& error) {
            for (const QString& mention : c.mentions)
                EXPECT_TRUE(error.driverMessage().contains(mention)) << error.what();
            // Whatever the cause, the message also names the database the connection was meant
            // for.
            EXPECT_TRUE(error.driverMessage().contains(databasePath())) << error.what();
        }
        EXPECT_FALSE(connection.isOpen());
    }
}

TEST_F(ConnectionTest, ConnectErrorMasksAPasswordInsideTheDatabaseParameter)
{
    // An unknown driver id makes open() fail without any server, with an error that quotes the
    // Database parameter.
    connection.setDriverId(QStringLiteral("Sybase"));
    connection.setParam(QStringLiteral("Database"),
                        QStringLiteral("DRIVER={Oracle in OraClient19Home1};DBQ=PLANT;PWD={in;side}"));
    try {
        connection.open();
        FAIL() << "opened with an unknown driver id";
    } catch (const DatabaseError& error) {
        // The closing quote straight after the asterisks shows that the whole braced value went.
        // Ending the value at its inner semicolon would leave "side}" in the text.
        EXPECT_TRUE(error.text().contains(QStringLiteral("DBQ=PLANT;PWD=***\""))) << error.what();
        EXPECT_FALSE(error.text().contains(QStringLiteral("in;side"))) << error.what();
    }
}

TEST_F(ConnectionTest, EachConnectionHasItsOwnSession)
{
    Connection second(QStringLiteral("OracleConnection"));
    configure(second);
    connection.open();
    second.open();
    EXPECT_NE(connection.database().connectionName(), second.database().connectionName());
    const QString qtName = second.database().connectionName();
    second.close();
    // Closing the second connection must leave the first one's session alone, both in the wrapper
    // and in Qt.
    EXPECT_TRUE(connection.isOpen());
    EXPECT_TRUE(connection.database().isOpen());
    {
        Connection third(QStringLiteral("Temp"));
        configure(third);
        third.open();
        EXPECT_TRUE(QSqlDatabase::contains(third.database().connectionName()));
    }
    // The second connection is closed but not destroyed, and the third has just gone out of scope;
    // neither event may remove the second one's Qt connection.
    EXPECT_TRUE(QSqlDatabase::contains(qtName)) << "a live Connection keeps its Qt connection";
}

TEST_F(ConnectionTest, DestructionClosesTheSessionAndRemovesTheQtConnection)
{
    // The name is kept outside the block because the connection that could report it no longer
    // exists when the registry is asked.
    QString qtName;
    {
        Connection temporary(QStringLiteral("Temp"));
        configure(temporary);
        temporary.open();
        qtName = temporary.database().connectionName();
        ASSERT_TRUE(QSqlDatabase::contains(qtName));
    }
    EXPECT_FALSE(QSqlDatabase::contains(qtName));
    // The connection was never closed by hand, so this one closing was triggered by the
    // destructor.
    EXPECT_EQ(hooks->sessionsClosing, 1);
}

} // namespace
} // namespace dac
