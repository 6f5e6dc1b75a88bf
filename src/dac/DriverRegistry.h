#pragma once

#include "dac/DriverHooks.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dac {

// Maps a connection's driver id ("Ora", "ODBC", "SQLite") to a Qt SQL driver and optional hooks.
struct DriverEntry {
    QString qtDriver; // "QOCI", "QODBC", "QSQLITE"
    std::shared_ptr<DriverHooks> hooks; // null: the statement text goes to the driver as written
    // What to install when the Qt driver is missing or cannot be loaded; shown in the connect error.
    QString installHint;
};

// The registry starts with "Ora" -> QOCI and "ODBC" -> QODBC, both without hooks. Driver ids are
// compared without regard to case. An entry without hooks must name a Qt driver dac can read
// as it is (QOCI, QODBC: plainDriverReading); any other throws std::invalid_argument.
void registerDriver(const QString& driverId, DriverEntry entry);
std::optional<DriverEntry> findDriver(const QString& driverId);
// Upper-cased, for error messages.
QStringList registeredDriverIds();

} // namespace dac
