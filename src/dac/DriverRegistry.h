#pragma once

#include "dac/DriverHooks.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dac {

// Maps a connection's driver id ("Ora", "SQLite") to a Qt SQL driver and optional hooks.
struct DriverEntry {
    QString qtDriver;                    // "QOCI", "QSQLITE"
    std::shared_ptr<DriverHooks> hooks;  // null: the statement text goes to the driver as written
};

// The registry starts with "Ora" -> QOCI. Driver ids are compared without regard to case.
void registerDriver(const QString& driverId, DriverEntry entry);
std::optional<DriverEntry> findDriver(const QString& driverId);
// Upper-cased, for error messages.
QStringList registeredDriverIds();

} // namespace dac
