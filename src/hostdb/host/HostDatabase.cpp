/*
 * Creates a new host database file as a whole or leaves none behind. The arguments are checked
 * before the disk is touched, the file is claimed as new, and then the schema, internal tables,
 * accounts and role are written in one transaction. Passwords are stored as salt, iteration count
 * and hash. A failure after the file is claimed closes the connection and removes the file, so the
 * same path can be tried again.
 */
#include "hostdb/host/HostDatabase.h"

#include "hostdb/host/HostLogins.h"
#include "hostdb/host/HostScripts.h"
#include "hostdb/host/SqliteStatement.h"

#include "dac/DatabaseError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <memory>

namespace hostdb {

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw dac::DatabaseError(QStringLiteral("HOSTDB-CREATE"), message);
}

void validate(const QString& path, const QList<HostAccount>& accounts, const QString& rolePassword,
              const HostDatabaseOptions& options)
{
    // One letter and up to 29 further characters make the limit of 30.
    static const QRegularExpression userName(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    if (path.trimmed().isEmpty())
        refuse(QStringLiteral("creating a host database needs a file path"));
    if (accounts.isEmpty())
        refuse(QStringLiteral("a host database needs at least one account"));
    if (rolePassword.isEmpty())
        refuse(QStringLiteral("the role %1 needs a password").arg(QLatin1String(kHostRoleName)));
    if (options.passwordIterations < 1)
        refuse(QStringLiteral("password iterations must be at least 1, found %1").arg(options.passwordIterations));
    QSet<QString> seen;
    for (const HostAccount& account : accounts) {
        if (!userName.match(account.user).hasMatch())
            refuse(QStringLiteral("user name '%1' is not valid: expected a letter, then letters, digits, _, $ or #, "
                                  "at most 30 characters")
                       .arg(account.user));
        if (account.password.isEmpty())
            refuse(QStringLiteral("user %1 needs a password").arg(account.user.toUpper()));
        // Names are compared in upper case because they are stored that way: "ana" and "ANA" would
        // be the same account.
        if (seen.contains(account.user.toUpper()))
            refuse(QStringLiteral("user %1 is listed twice").arg(account.user.toUpper()));
        seen.insert(account.user.toUpper());
    }
}

void writeContents(sqlite3* db, const QList<HostAccount>& accounts, const QString& rolePassword,
                   const HostDatabaseOptions& options)
{
    // SQLite can roll back table creation like any other change, so the scripts and the rows share
    // one transaction. It also spares a disk sync for each statement.
    executeScript(db, QStringLiteral("BEGIN"), QStringLiteral("starting the transaction"));
    executeScript(db, hostSchemaScript(), QStringLiteral("host schema"));
    executeScript(db, internalScript(), QStringLiteral("internal tables"));
    for (const HostAccount& account : accounts) {
        const QString user = account.user.toUpper();
        // The salt and the iteration count are stored beside the hash because a later password
        // check must repeat the same computation. A higher iteration count slows down the creation
        // of each account as well.
        const PasswordHash hash = PasswordHash::create(account.password, options.passwordIterations);
        SqliteStatement insert(db,
                               QStringLiteral("INSERT INTO HOSTDB_USER (USER_NAME, PASSWORD_SALT, "
                                              "PASSWORD_ITERATIONS, PASSWORD_HASH, ALL_COMPANIES) "
                                              "VALUES (?, ?, ?, ?, ?)"));
        insert.bind(1, user);
        insert.bind(2, hash.salt());
        insert.bind(3, hash.iterations());
        insert.bind(4, hash.hash());
        insert.bind(5, account.allCompanies ? 1 : 0);
        insert.run();
        // Companies are recorded even for an account with allCompanies set; the flag and the list
        // are stored independently.
        for (double company : account.companies) {
            SqliteStatement grant(db,
                                  QStringLiteral("INSERT OR IGNORE INTO HOSTDB_USER_EMPRESA (USER_NAME, "
                                                 "CODIGO_EMPRESA) VALUES (?, ?)"));
            grant.bind(1, user);
            grant.bind(2, company);
            grant.run();
        }
    }
    const PasswordHash roleHash = PasswordHash::create(rolePassword, options.passwordIterations);
    SqliteStatement role(db,
                         QStringLiteral("INSERT INTO HOSTDB_ROLE (ROLE_NAME, PASSWORD_SALT, PASSWORD_ITERATIONS, "
                                        "PASSWORD_HASH) VALUES (?, ?, ?, ?)"));
    role.bind(1, QLatin1String(kHostRoleName));
    role.bind(2, roleHash.salt());
    role.bind(3, roleHash.iterations());
    role.bind(4, roleHash.hash());
    role.run();
    // The commit comes last; if a step before it throws, the transaction is still open and closing
    // the connection discards it.
    executeScript(db, QStringLiteral("COMMIT"), QStringLiteral("committing the new host database"));
}

} // namespace

void createHostDatabase(const QString& path, const QList<HostAccount>& accounts, const QString& rolePassword,
                        const HostDatabaseOptions& options)
{
    // This runs before the file is created, so bad arguments leave nothing on disk.
    validate(path, accounts, rolePassword, options);
    QFile file(path);
    // NewOnly fails when the file exists, so two creators never share one file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // This test only chooses the message; the refusal itself came from the open above.
        if (file.exists())
            refuse(QStringLiteral("refusing to overwrite the existing file \"%1\"").arg(path));
        refuse(QStringLiteral("cannot create \"%1\": %2").arg(path, file.errorString()));
    }
    // The file is left empty, which SQLite accepts as a new database, so the open below needs no
    // SQLITE_OPEN_CREATE.
    file.close();

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close);
    try {
        // The result is checked inside the try block so that a failed open also removes the new
        // file. sqlite3_errstr() needs only the code, so it works when there is no handle.
        if (rc != SQLITE_OK)
            refuse(QStringLiteral("cannot open \"%1\": %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
        writeContents(db.get(), accounts, rolePassword, options);
    } catch (...) {
        // The connection is closed before the removal, since Windows does not delete a file that
        // SQLite holds open. The bare throw then passes on the original exception.
        db.reset();
        QFile::remove(path);
        throw;
    }
}

} // namespace hostdb
