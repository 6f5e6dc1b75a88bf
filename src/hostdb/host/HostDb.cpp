#include "hostdb/host/HostDb.h"

#include "hostdb/host/HostDriverHooks.h"

#include "dac/DriverRegistry.h"

#include <memory>

namespace hostdb {

void registerDriver()
{
    // One hooks object for the life of the process: sessions opened before a second call
    // keep the object that knows them.
    static const std::shared_ptr<HostDriverHooks> hooks = std::make_shared<HostDriverHooks>();
    dac::registerDriver(QStringLiteral("SQLite"),
                        dac::DriverEntry{QStringLiteral("QSQLITE"), hooks,
                                         QStringLiteral("install Qt's SQLite plug-in (sqldrivers/qsqlite; on "
                                                        "Debian the package libqt6sql6-sqlite)")});
}

} // namespace hostdb
