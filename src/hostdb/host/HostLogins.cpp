/*
 * Checks user and role passwords and reads the clock setting from the internal tables of an open
 * host database, without writing to them. Both password checks fetch salt, iterations and hash
 * through storedHash and leave the comparison to PasswordHash; they differ in the table they ask
 * and in what they do when the name is not there.
 */
#include "hostdb/host/HostLogins.h"

#include "hostdb/host/PasswordHash.h"
#include "hostdb/host/SqliteStatement.h"

#include "dac/DatabaseError.h"

#include <optional>

namespace hostdb {

namespace {

// The SQL must select salt, iterations and hash in this order, with the name as its one parameter.
// No row gives nullopt, which the callers read as an unknown name.
std::optional<PasswordHash> storedHash(sqlite3* db, const QString& sql, const QString& name)
{
    SqliteStatement query(db, sql);
    query.bind(1, name);
    if (!query.step())
        return std::nullopt;
    return PasswordHash(query.blob(0), static_cast<int>(query.int64(1)), query.blob(2));
}

int slowestUserIterations(sqlite3* db)
{
    SqliteStatement query(db, QStringLiteral("SELECT MAX(PASSWORD_ITERATIONS) FROM HOSTDB_USER"));
    // MAX over an empty table still yields one row, holding NULL, so step() alone does not show
    // that a count exists.
    const int stored = query.step() && !query.isNull(0) ? static_cast<int>(query.int64(0)) : 0;
    return stored > 0 ? stored : PasswordHash::kDefaultIterations;
}

} // namespace

bool checkLogin(sqlite3* db, const QString& userName, const QString& password)
{
    const std::optional<PasswordHash> hash = storedHash(
        db,
        QStringLiteral("SELECT PASSWORD_SALT, PASSWORD_ITERATIONS, PASSWORD_HASH FROM HOSTDB_USER WHERE USER_NAME = ?"),
        userName.trimmed().toUpper());
    if (!hash) {
        // The result is dropped on purpose: the derivation is run for the time it takes, and
        // removing it would make an unknown name answer faster.
        pbkdf2HmacSha256(password.toUtf8(), QByteArray(PasswordHash::kSaltBytes, '\0'), slowestUserIterations(db),
                         PasswordHash::kHashBytes);
        return false;
    }
    return hash->matches(password);
}

RoleCheck checkRolePassword(sqlite3* db, const QString& roleName, const QString& password)
{
    const std::optional<PasswordHash> hash = storedHash(
        db,
        QStringLiteral("SELECT PASSWORD_SALT, PASSWORD_ITERATIONS, PASSWORD_HASH FROM HOSTDB_ROLE WHERE ROLE_NAME = ?"),
        roleName.trimmed().toUpper());
    if (!hash)
        return RoleCheck::UnknownRole;
    return hash->matches(password) ? RoleCheck::Granted : RoleCheck::WrongPassword;
}

// A missing or NULL setting means no offset. Text is trimmed first, so ' 3600 ' gives 3600, while
// '1.5' is an error and not rounded.
qint64 clockOffsetSeconds(sqlite3* db)
{
    SqliteStatement query(db, QStringLiteral("SELECT VALUE FROM HOSTDB_SETTING WHERE NAME = 'CLOCK_OFFSET_SECONDS'"));
    if (!query.step() || query.isNull(0))
        return 0;
    const QString text = query.text(0).trimmed();
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    if (!ok)
        throw dac::DatabaseError(
            QStringLiteral("HOSTDB-SETTING"),
            QStringLiteral("setting CLOCK_OFFSET_SECONDS must be a whole number of seconds, found '%1'").arg(text));
    return seconds;
}

} // namespace hostdb
