/*
 * Hands out the SQL scripts built into the program as Qt resources, read anew at each call; one
 * that cannot be opened raises std::runtime_error, not dac::DatabaseError, so callers that catch
 * only the latter will miss it.
 */
#include "hostdb/host/HostScripts.h"

#include <QFile>

#include <stdexcept>

namespace hostdb {

namespace {

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("hostdb: resource " + path.toStdString()
                                 + " is missing from the build: " + file.errorString().toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString hostSchemaScript()
{
    return readResource(QStringLiteral(":/hostdb/schema.sql"));
}

QString internalScript()
{
    return readResource(QStringLiteral(":/hostdb/internal.sql"));
}

QString sessionScript()
{
    return readResource(QStringLiteral(":/hostdb/session.sql"));
}

} // namespace hostdb
