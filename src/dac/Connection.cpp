#include "dac/Connection.h"

#include "dac/ConnectionStringSecrets.h"
#include "dac/DatabaseError.h"
#include "dac/DriverRegistry.h"
#include "dac/StatementTrace.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>
#include <exception>

namespace dac {

namespace {

QString uniqueQtName(const QString& connectionName)
{
    static std::atomic<quint64> serial{0};
    return QStringLiteral("dac:%1#%2").arg(connectionName).arg(++serial);
}

QString driverMessage(const QSqlError& error)
{
    const QString database = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (database.isEmpty())
        return driver;
    if (driver.isEmpty() || database.contains(driver))
        return database;
    return QStringLiteral("%1: %2").arg(driver, database);
}

QString driverProblem(const DriverEntry& entry, const QString& problem)
{
    QString reason = QStringLiteral("the Qt SQL driver %1 %2").arg(entry.qtDriver, problem);
    if (!entry.installHint.isEmpty())
        reason += QStringLiteral("; ") + entry.installHint;
    return reason;
}

} // namespace

Connection::Connection(QString connectionName)
    : connectionName_(std::move(connectionName))
    , qtConnectionName_(uniqueQtName(connectionName_))
{}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
        // The session is gone whatever the driver said about closing it.
    }
    if (QSqlDatabase::contains(qtConnectionName_))
        QSqlDatabase::removeDatabase(qtConnectionName_);
}

void Connection::setDriverId(const QString& driverId)
{
    driverId_ = driverId;
    if (open_)
        close();
}

// The value is stored before closing, so a failing close loses no parameter.
void Connection::setParam(const QString& name, const QString& value)
{
    params_.set(name, value);
    if (open_)
        close();
}

void Connection::removeParam(const QString& name)
{
    if (!params_.contains(name))
        return;
    params_.remove(name);
    if (open_)
        close();
}

DatabaseError Connection::connectError(const QString& code, const QString& reason) const
{
    // Only what the message echoes may hold a secret: the database text (a connection string
    // may carry a password) and the driver's reason, which may quote what it was given. The
    // message's own words and the user name are shown as they are.
    const QString database = params_.value(QLatin1String(kDatabase));
    QStringList secrets = connectionSecrets(database);
    secrets << params_.value(QLatin1String(kPassword));
    const QString user = params_.value(QLatin1String(kUserName));
    QString message =
        QStringLiteral("Cannot connect to database \"%1\"").arg(redact(maskConnectionSecrets(database), secrets));
    if (!user.isEmpty())
        message += QStringLiteral(" as user \"%1\"").arg(user);
    message += QStringLiteral(" (connection \"%1\", driver id \"%2\"): %3")
                   .arg(connectionName_, driverId_, redact(reason, secrets));
    return DatabaseError(code, message);
}

void Connection::open()
{
    if (open_)
        return;
    if (driverId_.trimmed().isEmpty())
        throw connectError({},
                           QStringLiteral("no driver id is set; expected one of %1")
                               .arg(registeredDriverIds().join(QStringLiteral(", "))));
    const auto entry = findDriver(driverId_);
    if (!entry)
        throw connectError({},
                           QStringLiteral("unknown driver id; registered driver ids are %1")
                               .arg(registeredDriverIds().join(QStringLiteral(", "))));
    if (!QSqlDatabase::isDriverAvailable(entry->qtDriver))
        throw connectError({},
                           driverProblem(*entry,
                                         QStringLiteral("is not installed (installed drivers: %1)")
                                             .arg(QSqlDatabase::drivers().join(QStringLiteral(", ")))));

    hooks_ = entry->hooks;
    QSqlDatabase db = physicalDatabase(entry->qtDriver);
    // A plug-in that is present but cannot be loaded (QODBC without the ODBC driver manager's
    // library) leaves Qt's null driver behind.
    if (!db.isValid())
        throw connectError({},
                           driverProblem(*entry,
                                         QStringLiteral("is installed but could not be loaded "
                                                        "(a library it needs is missing)")));
    const QString userName = params_.value(QLatin1String(kUserName));
    const QString password = params_.value(QLatin1String(kPassword));
    db.setDatabaseName(params_.value(QLatin1String(kDatabase)));
    db.setUserName(userName);
    db.setPassword(password);
    try {
        if (hooks_)
            hooks_->beforeOpen(db);
    } catch (const DatabaseError& error) {
        throw connectError(error.driverCode(), error.driverMessage());
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db.close();
        throw connectError(error.nativeErrorCode(), driverMessage(error));
    }
    // The login is the plug-in's to check; a refused one must not leave a session behind.
    try {
        if (hooks_)
            hooks_->sessionOpened(db, userName, password);
    } catch (const DatabaseError& error) {
        db.close();
        throw connectError(error.driverCode(), error.driverMessage());
    } catch (...) {
        db.close();
        throw;
    }
    open_ = true;
    ++sessions_;
    if (afterConnect)
        afterConnect(*this);
}

void Connection::close()
{
    if (!open_)
        return;
    QSqlDatabase db = database();
    std::exception_ptr closingError;
    try {
        if (hooks_)
            hooks_->sessionClosing(db);
    } catch (...) {
        closingError = std::current_exception();
    }
    db.close();
    open_ = false;
    if (closingError)
        std::rethrow_exception(closingError);
}

bool Connection::isOpen() const
{
    return open_;
}

void Connection::ensureOpen()
{
    if (!open_)
        open();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(qtConnectionName_, false);
}

// Reuses the Qt connection while the Qt driver stays the same; a different driver needs a new one.
QSqlDatabase Connection::physicalDatabase(const QString& qtDriver)
{
    if (QSqlDatabase::contains(qtConnectionName_)) {
        if (QSqlDatabase::database(qtConnectionName_, false).driverName() == qtDriver)
            return QSqlDatabase::database(qtConnectionName_, false);
        QSqlDatabase::removeDatabase(qtConnectionName_);
    }
    return QSqlDatabase::addDatabase(qtDriver, qtConnectionName_);
}

} // namespace dac
