#include "dac/DriverRegistry.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>

namespace dac {

namespace {

struct Registry {
    QMutex mutex;
    std::map<QString, DriverEntry> entries{{QStringLiteral("ORA"), DriverEntry{QStringLiteral("QOCI"), nullptr}}};
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void registerDriver(const QString& driverId, DriverEntry entry)
{
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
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
