/*
 * Keeps one table for the whole process that leads from a driver id to its Qt driver, hooks and
 * install hint, with a mutex around each access. Ids are trimmed and upper-cased both when stored
 * and when looked up, so " sqlite " and "SQLite" reach the same entry. Lookups return copies, so a
 * caller keeps its share of the hooks even if the id is registered again.
 */
#include "dac/DriverRegistry.h"

#include "dac/PlainDriverReading.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <stdexcept>

namespace dac {

namespace {

struct Registry {
    QMutex mutex;
    std::map<QString, DriverEntry> entries{
        {QStringLiteral("ORA"),
         DriverEntry{QStringLiteral("QOCI"), nullptr,
                     QStringLiteral("install Qt's Oracle plug-in (sqldrivers/qsqloci) and the Oracle client it "
                                    "loads (OCI) of the host program's bitness, or use driver ODBC")}},
        {QStringLiteral("ODBC"),
         DriverEntry{QStringLiteral("QODBC"), nullptr,
                     QStringLiteral("install Qt's ODBC plug-in (sqldrivers/qsqlodbc; on Debian the package "
                                    "libqt6sql6-odbc) and an ODBC driver manager (part of Windows; unixODBC "
                                    "elsewhere)")}},
    };
};

Registry& registry()
{
    // Built on first use, so a registration made during static initialisation elsewhere still
    // finds the table ready.
    static Registry instance;
    return instance;
}

} // namespace

void registerDriver(const QString& driverId, DriverEntry entry)
{
    // Checked before the table is touched, so a refused entry leaves an earlier one in place.
    if (!entry.hooks && !plainDriverReading(entry.qtDriver))
        throw std::invalid_argument(QStringLiteral("Driver id %1: the Qt SQL driver %2 needs driver hooks; "
                                                   "only QOCI and QODBC run without them")
                                        .arg(driverId, entry.qtDriver)
                                        .toStdString());
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
    // An id that is already known gets the new entry, the built-in ORA and ODBC included.
    r.entries[driverId.trimmed().toUpper()] = std::move(entry);
}

std::optional<DriverEntry> findDriver(const QString& driverId)
{
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
    const auto it = r.entries.find(driverId.trimmed().toUpper());
    if (it == r.entries.end())
        return std::nullopt;
    return it->second;
}

QStringList registeredDriverIds()
{
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
    QStringList ids;
    for (const auto& entry : r.entries)
        ids << entry.first;
    return ids;
}

} // namespace dac
