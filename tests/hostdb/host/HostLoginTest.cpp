/*
 * Tests opening a connection to the host database: which logins are accepted, which error code and
 * text a refusal carries, and what a file path may look like. Each test takes a connection from
 * the TestHostDatabase fixture, changes the user, the password or the Database parameter, and
 * opens it. Errors are compared by their ORA code and message text. The last test closes a session
 * and checks that its role and package state are gone.
 */
#include "TestHostDatabase.h"

#include "NoFilePaths.h"

#include <QFile>

namespace hostdb::test {
namespace {

using HostLoginTest = TestHostDatabase;

TEST_F(HostLoginTest, RightLoginOpensWhateverTheCaseOfTheUserName)
{
    // Only the user name varies in case. A password in other case is refused, as the wrong logins
    // below check.
    for (const QString& user : {QStringLiteral("ana"), QStringLiteral("ANA"), QStringLiteral("Ana")}) {
        auto c = connection(user);
        EXPECT_NO_THROW(c->open()) << user.toStdString();
        EXPECT_TRUE(c->isOpen());
    }
}

// One refused login; label also becomes the name of the test, so it must be unique among the
// values.
struct WrongLogin {
    const char* label;
    const char* user;
    const char* password;
};

class HostWrongLoginTest : public TestHostDatabase, public ::testing::WithParamInterface<WrongLogin> {};

// An unknown user and a wrong password must give the same code and the same closing text, so that
// the message does not reveal whether a user exists.
TEST_P(HostWrongLoginTest, IsRefusedLikeTheServerWithoutSayingWhichPartWasWrong)
{
    auto c = connection(QString::fromUtf8(GetParam().user), QString::fromUtf8(GetParam().password));
    try {
        c->open();
        // FAIL leaves the test at once, so the isOpen check at the end is reached only after a
        // refusal.
        FAIL() << "the login was accepted";
    } catch (const dac::DatabaseError& error) {
        EXPECT_EQ(error.driverCode(), QStringLiteral("ORA-01017"));
        EXPECT_TRUE(
            error.driverMessage().endsWith(QStringLiteral("ORA-01017: invalid username/password; logon denied")))
            << error.driverMessage().toStdString();
        EXPECT_FALSE(error.driverMessage().contains(QStringLiteral("senha"))) << "no password in the message";
    }
    EXPECT_FALSE(c->isOpen());
}

INSTANTIATE_TEST_SUITE_P(HostLogins, HostWrongLoginTest,
                         ::testing::Values(WrongLogin{"unknown user", "carla", "senha-da-ana"},
                                           WrongLogin{"wrong password", "ana", "senha-do-bruno"},
                                           WrongLogin{"password in other case", "ana", "SENHA-DA-ANA"},
                                           WrongLogin{"empty password", "ana", ""},
                                           WrongLogin{"empty user", "", "senha-da-ana"}),
                         [](const auto& testInfo) {
                             // Googletest allows no blanks in a parameter name, so "wrong
                             // password" becomes "wrong_password".
                             QString name = QString::fromUtf8(testInfo.param.label);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

TEST_F(HostLoginTest, MissingDatabaseFileIsNamedAndNeverCreated)
{
    const QString missing = dir.filePath(QStringLiteral("no-such-host.db"));
    auto c = connection();
    c->setParam(QStringLiteral("Database"), missing);
    try {
        c->open();
        FAIL() << "a missing database file was opened";
    } catch (const dac::DatabaseError& error) {
        EXPECT_EQ(error.driverCode(), QStringLiteral("ORA-12154"));
        EXPECT_TRUE(error.driverMessage().contains(missing)) << error.driverMessage().toStdString();
    }
    // SQLite's default open creates a missing file, so the error alone does not prove that nothing
    // was left behind.
    EXPECT_FALSE(QFile::exists(missing));
}

// A "SERVER NAME" that names a folder, a FIFO or a device was "a file that does not exist".
TEST_F(HostLoginTest, DatabasePathThatIsNoFileIsNamedForWhatItIs)
{
    for (const NoFilePath& noFile : noFilePaths(dir.path())) {
        auto connection = this->connection();
        connection->setParam(QStringLiteral("Database"), noFile.path);
        try {
            connection->open();
            // Not FAIL, which would end the test before the other kinds of path are tried.
            ADD_FAILURE() << noFile.path.toStdString() << " was opened";
        } catch (const dac::DatabaseError& error) {
            EXPECT_EQ(error.driverCode(), QStringLiteral("ORA-12154"));
            EXPECT_TRUE(error.driverMessage().contains(
                QStringLiteral("ORA-12154: the host database file is %1, not a regular file")
                    .arg(QLatin1String(noFile.kind))))
                << error.driverMessage().toStdString();
            EXPECT_TRUE(error.driverMessage().contains(noFile.path)) << error.driverMessage().toStdString();
        }
    }
}

TEST_F(HostLoginTest, PathWithCharactersSpecialToUrisOpens)
{
    // In a file: URI, # starts the fragment, ? the query, and %20 stands for a blank. Put there
    // unescaped, this path would be cut at the # and name the file "host " instead.
    const QString odd = dir.filePath(QStringLiteral("host #1 ?x=%20.db"));
    ASSERT_TRUE(QFile::copy(path(), odd));
    auto c = connection();
    c->setParam(QStringLiteral("Database"), odd);
    EXPECT_NO_THROW(c->open());
}

TEST_F(HostLoginTest, ReconnectStartsAFreshSession)
{
    auto c = session();
    // Company 7 is set in the first session, so the last check would read 7 instead of 0 if
    // package state outlived close().
    execute(*c, QStringLiteral("BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(7); END;"));
    c->close();
    EXPECT_FALSE(errorOf(*c, QStringLiteral("SELECT DUVRA.PKG_DUVRA.GET_EMPRESA FROM DUAL")).isEmpty())
        << "the role is not enabled in the new session";
    // The role must be enabled again before the package can be read, or the next query would fail
    // like the one above.
    execute(*c, QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY ") + kRolePassword);
    EXPECT_EQ(value(*c, QStringLiteral("SELECT DUVRA.PKG_DUVRA.GET_EMPRESA FROM DUAL")).toDouble(), 0.0);
}

} // namespace
} // namespace hostdb::test
