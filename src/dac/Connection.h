#pragma once

#include "dac/ConnectionParams.h"
#include "dac/DriverHooks.h"
#include "dac/StatementTrace.h"

#include <QString>

#include <functional>
#include <memory>

class QSqlDatabase;

namespace dac {

class DatabaseError;

// A database connection with named parameters, opened on demand and auto-committing every
// statement. There is no login prompt and no reconnect: a lost session raises on its next use.
class Connection {
public:
    // Each object gets its own Qt connection, so two Connections with one name never share a session.
    explicit Connection(QString connectionName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& connectionName() const { return connectionName_; }

    // Changing the driver or any parameter of an open connection closes it first (setting a
    // parameter counts as a change even when the value is the same, so a repeated set-up reconnects).
    void setDriverId(const QString& driverId);
    const QString& driverId() const { return driverId_; }
    void setParam(const QString& name, const QString& value);
    void removeParam(const QString& name);
    QString param(const QString& name) const { return params_.value(name); }
    const ConnectionParams& params() const { return params_; }

    // Opens with the parameters held now; runs the after-connect event once. A failed
    // physical connect leaves the connection closed; a failing after-connect event leaves
    // it open and propagates.
    void open();
    void close();
    bool isOpen() const;
    // Opens when closed: what every statement does before it runs.
    void ensureOpen();
    // Counts the physical opens, so a query that reads its rows later can tell that the
    // session it ran in has gone.
    int sessionNumber() const { return sessions_; }

    // Runs after every transition to open, with this connection as the sender.
    std::function<void(Connection&)> afterConnect;

    void setTraceHook(TraceHook hook) { trace_ = std::move(hook); }
    const TraceHook& traceHook() const { return trace_; }

    // For Query: the Qt database handle and the driver's hooks (null for plain drivers).
    QSqlDatabase database() const;
    DriverHooks* hooks() const { return hooks_.get(); }

private:
    DatabaseError connectError(const QString& code, const QString& reason) const;
    QSqlDatabase physicalDatabase(const QString& qtDriver);

    QString connectionName_;
    QString qtConnectionName_;
    QString driverId_;
    ConnectionParams params_;
    TraceHook trace_;
    std::shared_ptr<DriverHooks> hooks_;
    int sessions_ = 0;
    bool open_ = false;
};

} // namespace dac
