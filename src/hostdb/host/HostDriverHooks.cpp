/*
 * Plugs a SQLite file into the data-access layer as a host database. Opening goes in order:
 * beforeOpen turns the file name into a read-write URI, then sessionOpened checks the login on the
 * open connection, builds a HostSession and files it under the connection name; sessionClosing
 * takes that entry out and undoes the setup. In between, translate rewrites statements,
 * declaredColumnType names a result column's type, and toDriverValue and fromDriverValue carry
 * values across, dates as text. The session map is shared by all connections and guarded by
 * mutex_.
 */
#include "hostdb/host/HostDriverHooks.h"

#include "hostdb/host/DateText.h"
#include "hostdb/host/HostCatalog.h"
#include "hostdb/host/HostLogins.h"
#include "hostdb/host/HostScripts.h"
#include "hostdb/host/HostSession.h"
#include "hostdb/host/PkgDia.h"
#include "hostdb/host/PkgDuvra.h"
#include "hostdb/host/PkgHistoricoAnomaliaDia.h"
#include "hostdb/host/PkgLoteAbate.h"
#include "hostdb/host/PkgRegistroAbate.h"
#include "hostdb/host/SessionFunctions.h"
#include "hostdb/translator/DialectFunctions.h"

#include "dac/FileKind.h"
#include "dac/StatementTrace.h"
#include "dac/ValueConversion.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QUrl>

#include <sqlite3.h>

namespace hostdb {

namespace {

constexpr char kUriOption[] = "QSQLITE_OPEN_URI";
// A translation message may quote a name of any length; this much of it is shown, short enough
// that with its " at line:column" it stays within the line a DatabaseError shows whole (240).
constexpr qsizetype kShownMessageLength = 200;

// Qt hands the handle over as a QVariant that stores the pointer itself, so constData() is the
// address of a sqlite3*. The cast is valid only for that exact type, hence the check of the type
// name first. The handle still belongs to the Qt connection and must not be closed by the caller.
sqlite3* connectionHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw dac::DatabaseError(QStringLiteral("HOSTDB-DRIVER"),
                                 QStringLiteral("the host database needs Qt's QSQLITE driver; the connection's driver "
                                                "handle is %1")
                                     .arg(QLatin1String(handle.isValid() ? handle.typeName() : "missing")));
    sqlite3* raw = *static_cast<sqlite3* const*>(handle.constData());
    if (!raw)
        throw dac::DatabaseError(QStringLiteral("HOSTDB-DRIVER"), QStringLiteral("the SQLite connection is not open"));
    return raw;
}

// Answers nullptr where connectionHandle throws: a query without a SQLite statement is no error
// here, as declaredColumnType can fall back on the translator's types.
sqlite3_stmt* statementHandle(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// Each registration stores a shared pointer to the session in the connection, so from the first
// one on the session outlives openSession's own pointer. The first failure throws and leaves the
// rest unregistered.
void registerAll(const std::shared_ptr<HostSession>& session)
{
    registerFunctions(session, sessionFunctions());
    registerFunctions(session, pkgDuvraFunctions());
    registerFunctions(session, pkgLoteAbateFunctions());
    registerFunctions(session, pkgRegistroAbateFunctions());
    registerFunctions(session, pkgDiaFunctions());
    registerFunctions(session, pkgHistoricoAnomaliaDiaFunctions());
}

} // namespace

dac::Translation toDacTranslation(const TranslatedStatement& statement)
{
    return dac::Translation{statement.sql, statement.columnTypes};
}

dac::DatabaseError toDatabaseError(const TranslationError& error, const QString& oracleText)
{
    // The position is added after the cut, so a long quoted name cannot push it out of the
    // message.
    const QString message =
        dac::excerpt(error.message(), -1, kShownMessageLength) + QStringLiteral(" at ") + error.where().toString();
    const QString statement = error.statementText() == TranslationError::StatementText::Secret
        ? QStringLiteral("SET ROLE ***")
        : dac::maskedExcerpt(oracleText, error.offset());
    return dac::DatabaseError(QStringLiteral("HOSTDB-TRANSLATE"), message, statement);
}

HostDriverHooks::HostDriverHooks() = default;
HostDriverHooks::~HostDriverHooks() = default;

// Qt's SQLite driver creates a missing file; a host database has to exist already, so the
// file is checked here and then opened with mode=rw, which never creates one.
void HostDriverHooks::beforeOpen(QSqlDatabase& db)
{
    const QString name = db.databaseName();
    const QFileInfo file(name);
    if (name.trimmed().isEmpty() || !file.isFile()) {
        // The connect error names the database already; the reason comes first, so that a
        // message cut to its bound keeps it.
        if (const QString kind = dac::nonFileKind(name); !kind.isEmpty()) {
            throw dac::DatabaseError(QStringLiteral("ORA-12154"),
                                     QStringLiteral("ORA-12154: the host database file is %1, not a regular file "
                                                    "(TNS:could not resolve the connect identifier specified)")
                                         .arg(kind));
        }
        throw dac::DatabaseError(QStringLiteral("ORA-12154"),
                                 QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified "
                                                "(host database file \"%1\" does not exist)")
                                     .arg(name));
    }
    // Only a URI can carry mode=rw. Full encoding keeps a '#' or '?' in the file name from
    // starting a fragment or a query: "a#b.db" is passed as "a%23b.db".
    QUrl uri = QUrl::fromLocalFile(file.absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    // Without this option the driver would not have the name read as a URI. Options already set
    // are kept and joined with ';', so "A=1" becomes "A=1;QSQLITE_OPEN_URI".
    QString options = db.connectOptions();
    if (!options.contains(QLatin1String(kUriOption)))
        options += (options.isEmpty() ? QString() : QStringLiteral(";")) + QLatin1String(kUriOption);
    db.setConnectOptions(options);
}

// The login is checked before any session object exists, so a refusal leaves nothing to undo here.
// An unknown user and a wrong password give the same error.
void HostDriverHooks::sessionOpened(QSqlDatabase& db, const QString& userName, const QString& password)
{
    sqlite3* handle = connectionHandle(db);
    if (!checkLogin(handle, userName, password))
        throw dac::DatabaseError(QStringLiteral("ORA-01017"),
                                 QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    std::shared_ptr<HostSession> session = openSession(db, userName);
    // Held for the map entry alone: the slow password hash and the session script have run by now,
    // so one login does not hold up another connection.
    const QMutexLocker lock(&mutex_);
    sessions_[db.connectionName()] = std::move(session);
}

std::shared_ptr<HostSession> HostDriverHooks::openSession(QSqlDatabase& db, const QString& userName)
{
    sqlite3* handle = connectionHandle(db);
    // Folded the same way as in checkLogin, so the session carries the name in the form the login
    // was found under.
    auto session = std::make_shared<HostSession>(handle, userName.trimmed().toUpper());
    try {
        try {
            registerDialectFunctions(handle);
        } catch (const DialectRegistrationError& error) {
            throw dac::DatabaseError(QStringLiteral("HOSTDB-DIALECT"), error.message());
        }
        registerAll(session);
        // The script has to create the scratch list before the authorizer is in place, because
        // from then on the statements prepared on this connection are subject to it.
        executeScript(handle, sessionScript(), QStringLiteral("creating the session's scratch list"));
        session->installAuthorizer();
        session->watchStatements();
    } catch (...) {
        // These run whichever step failed, so each must cope with a part that was never set up.
        // The functions already registered still hold the session, so its destructor does not run
        // at this throw and cannot be relied on for the undoing.
        session->unwatchStatements();
        session->removeAuthorizer();
        session->releaseStatements();
        throw;
    }
    return session;
}

// A connection without an entry, such as one whose login was refused, is left alone.
void HostDriverHooks::sessionClosing(QSqlDatabase& db)
{
    std::shared_ptr<HostSession> session;
    {
        const QMutexLocker lock(&mutex_);
        const auto found = sessions_.find(db.connectionName());
        if (found == sessions_.end())
            return;
        session = std::move(found->second);
        sessions_.erase(found);
    }
    // Works on the pointer moved out of the map, so the lock is already free. The session has to
    // be detached by hand: the connection's functions keep it alive, and its destructor could run
    // only after they are dropped.
    session->unwatchStatements();
    session->removeAuthorizer();
    session->releaseStatements();
}

// Names are looked up in the host schema catalog and not in an open file, so the result does not
// depend on a connection or session.
dac::Translation HostDriverHooks::translate(const QString& oracleText)
{
    try {
        return toDacTranslation(hostdb::translate(oracleText, &HostCatalog::hostSchema()));
    } catch (const TranslationError& error) {
        throw toDatabaseError(error, oracleText);
    }
}

// SQLite knows a declared type only for a result column taken straight from a table column; for an
// expression such as SUM(X) it gives null, and the type the translator worked out for that
// position is used. An empty string means that neither source has the column.
QString HostDriverHooks::declaredColumnType(const QSqlQuery& query, int column, const dac::Translation& translation)
{
    if (sqlite3_stmt* stmt = statementHandle(query)) {
        if (column >= 0 && column < sqlite3_column_count(stmt)) {
            if (const char* declared = sqlite3_column_decltype(stmt, column))
                return QString::fromUtf8(declared).trimmed().toUpper();
        }
    }
    if (column >= 0 && column < translation.columnTypes.size())
        return translation.columnTypes.at(column);
    return {};
}

QVariant HostDriverHooks::toDriverValue(const QVariant& value, dac::FieldType type)
{
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return toDateText(value.toDateTime());
    case QMetaType::QDate:
        return toDateText(value.toDate());
    case QMetaType::QString:
        // The host keeps no empty text: '' is NULL.
        if (value.toString().isEmpty())
            return QVariant(QMetaType::fromType<QString>());
        break;
    default:
        break;
    }
    // Date values and empty text have returned by now, so whatever arrives here for a date
    // parameter is refused, even text that looks like a date, such as '2024-01-31'.
    if (type == dac::FieldType::DateTime)
        throw dac::DatabaseError(QStringLiteral("HOSTDB-VALUE"),
                                 QStringLiteral("a date parameter needs a date-time value, found %1 '%2'")
                                     .arg(QLatin1String(value.typeName()), value.toString()));
    return value;
}

// The way back from toDriverValue: a date column is parsed from its text, other types go through
// the layer's plain conversion. A number or unreadable text in a date column raises an error and
// is not passed on as NULL.
QVariant HostDriverHooks::fromDriverValue(const QVariant& raw, dac::FieldType type)
{
    if (raw.isNull())
        return QVariant();
    if (type != dac::FieldType::DateTime)
        return dac::fromPlainDriverValue(raw, type);
    if (raw.typeId() == QMetaType::QString) {
        if (const std::optional<QDateTime> value = parseDateText(raw.toString().trimmed()))
            return *value;
    }
    throw dac::DatabaseError(QStringLiteral("HOSTDB-VALUE"),
                             QStringLiteral("a DATE value must be text 'YYYY-MM-DD HH:MM:SS', found %1 '%2'")
                                 .arg(QLatin1String(raw.typeName()), raw.toString()));
}

} // namespace hostdb
