/*
 * Tests how a host database is created, how its passwords are hashed and what the admin connection
 * accepts and stores. The hash tests work in memory; the fixture's tests each get a temporary
 * folder and call create() when they need a database in it. Rows are then written through
 * HostAdminConnection and read with plain sqlite3 calls on its handle, which shows the stored form
 * of a value before a driver converts it.
 */
#include "hostdb/host/HostAdminConnection.h"
#include "hostdb/host/HostDatabase.h"
#include "hostdb/host/PasswordHash.h"

#include "dac/DatabaseError.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>

namespace hostdb::test {
namespace {

// SetUp builds no database, since some tests need the folder empty or need to put their own file
// at path() first.
class HostDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without a
        // folder.
        ASSERT_TRUE(dir.isValid());
        // Two iterations keep each creation quick, against the 310000 of
        // PasswordHash::kDefaultIterations.
        options.passwordIterations = 2;
    }

    QString path() const { return dir.filePath(QStringLiteral("host.db")); }

    // Both default accounts share one password on purpose: StoresNoPasswordInTheClear needs that
    // to show that their stored hashes still differ.
    void create(const QList<HostAccount>& accounts = {
                    {QStringLiteral("ana"), QStringLiteral("senha-da-ana"), true, {}},
                    {QStringLiteral("bruno"), QStringLiteral("senha-da-ana"), true, {}}})
    {
        createHostDatabase(path(), accounts, QStringLiteral("SEGREDODOPAPEL"), options);
    }

    QTemporaryDir dir;
    HostDatabaseOptions options;
};

// The 64-byte case matters because SHA-256 yields 32 bytes at a time: it needs a second derived
// block, which the 32-byte cases never reach.
TEST(HostPasswordHashTest, DerivesTheKnownPbkdf2HmacSha256Vectors)
{
    EXPECT_EQ(pbkdf2HmacSha256("password", "salt", 1, 32).toHex(),
              QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    EXPECT_EQ(pbkdf2HmacSha256("password", "salt", 4096, 32).toHex(),
              QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
    EXPECT_EQ(pbkdf2HmacSha256("passwd", "salt", 1, 64).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
}

// Existing databases keep their logins: a stored row (salt, the default count, hash) made with
// PBKDF2-HMAC-SHA256, for a UTF-8 password longer than SHA-256's block, which HMAC hashes first.
TEST(HostPasswordHashTest, MatchesAHashStoredByAnExistingDatabase)
{
    // The first part has 17 characters but 19 UTF-8 bytes, as ç and ã take two each. With the 60
    // added letters that makes 79 bytes, above the 64 of a SHA-256 block; the password cut by one
    // letter, 78 bytes, is still above it.
    const QString password = QStringLiteral("senha-da-ana-ção-") + QString(60, QLatin1Char('x'));
    const PasswordHash stored(QByteArray::fromHex("009e604a6e419cd6a010ed980eea3d8a"), 310000,
                              QByteArray::fromHex("8396dd6ab8d0bc0fd33d8282fd8d2b3c45c6366dfc12c375e664261e82c5a970"));
    EXPECT_TRUE(stored.matches(password));
    EXPECT_FALSE(stored.matches(password.chopped(1)));
}

TEST(HostPasswordHashTest, RefusesACountOrLengthBelowOne)
{
    EXPECT_THROW(pbkdf2HmacSha256("password", "salt", 0, 32), std::invalid_argument);
    EXPECT_THROW(pbkdf2HmacSha256("password", "salt", 1, 0), std::invalid_argument);
    // A stored count of 0 makes matches() answer false, where the derivation itself throws: a row
    // that cannot be checked is a refused login, not an exception.
    EXPECT_FALSE(PasswordHash(QByteArray(16, '\0'), 0, QByteArray(32, '\0')).matches(QString()));
}

TEST(HostPasswordHashTest, MatchesOnlyItsOwnPasswordAndSaltsEveryHash)
{
    const PasswordHash hash = PasswordHash::create(QStringLiteral("çedilha"), 5);
    EXPECT_TRUE(hash.matches(QStringLiteral("çedilha")));
    EXPECT_FALSE(hash.matches(QStringLiteral("cedilha")));
    EXPECT_FALSE(hash.matches(QString()));
    // Password and count are the same as before, so only a fresh salt can make the second hash
    // differ.
    const PasswordHash again = PasswordHash::create(QStringLiteral("çedilha"), 5);
    EXPECT_NE(hash.salt(), again.salt());
    EXPECT_NE(hash.hash(), again.hash());
    EXPECT_EQ(PasswordHash::kDefaultIterations, 310000) << "created databases hash slowly by default";
}

TEST_F(HostDatabaseTest, StoresNoPasswordInTheClear)
{
    create();
    // The raw file is searched rather than its tables, so a password left in some other place of
    // the file would be found too.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("senha-da-ana"));
    EXPECT_FALSE(bytes.contains("SEGREDODOPAPEL"));

    HostAdminConnection admin(path());
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(admin.handle(), "SELECT PASSWORD_HASH FROM HOSTDB_USER", -1, &stmt, nullptr),
              SQLITE_OK);
    QList<QByteArray> hashes;
    // Each blob is copied at once, because SQLite's pointer is valid only until the next step or
    // finalize.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        hashes << QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    // Finalized before the ASSERT below, which would leave the test on failure and skip it.
    sqlite3_finalize(stmt);
    ASSERT_EQ(hashes.size(), 2);
    EXPECT_NE(hashes[0], hashes[1]) << "two users with one password get different hashes";
}

TEST_F(HostDatabaseTest, RefusesToOverwriteAnExistingFile)
{
    QFile existing(path());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    // Closing writes the buffered bytes to disk, so that create() meets a file with content and
    // the later read compares what is really there.
    existing.close();
    EXPECT_THROW(create(), dac::DatabaseError);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
}

TEST_F(HostDatabaseTest, RefusesBadAccountsAndLeavesNoFile)
{
    // The cases share one path, so each must leave no file: a leftover would make the next case
    // throw for the wrong reason. The last one gives ana and ANA different passwords, which shows
    // that user names are compared without regard to case.
    const struct {
        const char* label;
        QList<HostAccount> accounts;
    } cases[] = {
        {"no account", {}},
        {"name with a blank", {{QStringLiteral("ana maria"), QStringLiteral("x"), true, {}}}},
        {"name starting with a digit", {{QStringLiteral("1ana"), QStringLiteral("x"), true, {}}}},
        {"name too long", {{QString(31, QLatin1Char('a')), QStringLiteral("x"), true, {}}}},
        {"empty password", {{QStringLiteral("ana"), QString(), true, {}}}},
        {"same user twice",
         {{QStringLiteral("ana"), QStringLiteral("x"), true, {}},
          {QStringLiteral("ANA"), QStringLiteral("y"), true, {}}}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(create(c.accounts), dac::DatabaseError) << c.label;
        EXPECT_FALSE(QFile::exists(path())) << c.label;
    }
    // The account here is valid, which leaves the empty role password as the cause of the error.
    EXPECT_THROW(
        createHostDatabase(path(), {{QStringLiteral("ana"), QStringLiteral("x"), true, {}}}, QString(), options),
        dac::DatabaseError)
        << "the role needs a password";
}

TEST_F(HostDatabaseTest, AdminInsertConvertsByDeclaredTypeAndNamesWhatIsWrong)
{
    create();
    HostAdminConnection admin(path());
    admin.begin();
    // Table and column names are given partly in lower case and must still be found. The text "4"
    // goes to a numeric column and is expected back as an integer, and the QDate is expected with
    // a midnight time added.
    admin.insert(QStringLiteral("duvra_pec.lote_abate"),
                 {{QStringLiteral("ID_LOTE_ABATE"), 1},
                  {QStringLiteral("ID_ORDEM_COMPRA_GADO"), 10},
                  {QStringLiteral("data"), QDate(2024, 3, 5)},
                  {QStringLiteral("SEQUENCIA"), QStringLiteral("4")}});
    admin.insert(QStringLiteral("DUVRA_PEC.GTA"),
                 {{QStringLiteral("ID_GTA"), 1}, {QStringLiteral("SERIE"), QString()}});
    admin.commit();

    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(admin.handle(),
                                 "SELECT DATA, typeof(SEQUENCIA), (SELECT SERIE IS NULL FROM \"DUVRA_PEC.GTA\") "
                                 "FROM \"DUVRA_PEC.LOTE_ABATE\"",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "2024-03-05 00:00:00");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "integer");
    EXPECT_EQ(sqlite3_column_int(stmt, 2), 1) << "empty text is stored as NULL";
    sqlite3_finalize(stmt);

    // Each row has one fault, and mentions is the part of the message that must name it. Text is
    // converted only where it fits: "4" passed as a number above, but "dois" does not, nor does
    // "05/03/2024" as a date. "ABCD" has four characters for a VARCHAR2(3), and the last row
    // repeats the ID_LOTE_ABATE 1 inserted above.
    const struct {
        const char* table;
        QVariantMap values;
        const char* mentions;
    } wrong[] = {
        {"DUVRA_PEC.NOPE", {{QStringLiteral("ID"), 1}}, "DUVRA_PEC.NOPE"},
        {"DUVRA_PEC.GTA", {{QStringLiteral("ID_GTA"), 2}, {QStringLiteral("NUMERO"), 1}}, "NUMERO"},
        {"DUVRA_PEC.GTA", {{QStringLiteral("ID_GTA"), QStringLiteral("dois")}}, "DUVRA_PEC.GTA.ID_GTA"},
        {"DUVRA_PEC.GTA",
         {{QStringLiteral("ID_GTA"), 2}, {QStringLiteral("SERIE"), QStringLiteral("ABCD")}},
         "VARCHAR2(3)"},
        {"DUVRA_PEC.LOTE_ABATE",
         {{QStringLiteral("ID_LOTE_ABATE"), 2}, {QStringLiteral("DATA"), QStringLiteral("05/03/2024")}},
         "DUVRA_PEC.LOTE_ABATE.DATA"},
        {"DUVRA_PEC.LOTE_ABATE",
         {{QStringLiteral("ID_LOTE_ABATE"), 1},
          {QStringLiteral("ID_ORDEM_COMPRA_GADO"), 1},
          {QStringLiteral("DATA"), QDate(2024, 3, 5)},
          {QStringLiteral("SEQUENCIA"), 1}},
         "UNIQUE"},
    };
    for (const auto& c : wrong) {
        try {
            admin.insert(QString::fromUtf8(c.table), c.values);
            // ADD_FAILURE records the failure and goes on, so the remaining rows are still tried.
            ADD_FAILURE() << c.mentions << ": the insert was accepted";
        } catch (const dac::DatabaseError& error) {
            EXPECT_TRUE(error.driverMessage().contains(QLatin1String(c.mentions)))
                << error.driverMessage().toStdString();
        }
    }
}

TEST_F(HostDatabaseTest, AdminConnectionRefusesAMissingOrForeignFile)
{
    EXPECT_THROW(HostAdminConnection(dir.filePath(QStringLiteral("missing.db"))), dac::DatabaseError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
    // An empty file is a valid, empty database to SQLite, so opening it raises no error by itself;
    // the connection has to notice that it is no host database.
    QFile other(dir.filePath(QStringLiteral("other.db")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_THROW(HostAdminConnection(other.fileName()), dac::DatabaseError);
}

TEST_F(HostDatabaseTest, ClockOffsetDefaultsToZeroAndKeepsWhatIsSet)
{
    create();
    HostAdminConnection admin(path());
    EXPECT_EQ(admin.clockOffsetSeconds(), 0);
    // Four hours back, -14400 seconds. A second connection reads it while the first is still open,
    // which shows that the offset is kept in the file and not in the connection object.
    admin.setClockOffsetSeconds(-4 * 3600);
    EXPECT_EQ(HostAdminConnection(path()).clockOffsetSeconds(), -4 * 3600);
}

} // namespace
} // namespace hostdb::test
