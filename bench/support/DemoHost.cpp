/*
 * Prepares what a benchmark needs from a database: it generates a demo one, carries its connection
 * settings through an INI file, and finds the day with the most work in it. generateDemoHost
 * returns settings that match the database it has just created, writeSettings stores such settings
 * and readSettings loads them again. findBusyDay works on a library whose connection is ready for
 * queries. Failures detected here are thrown as std::runtime_error.
 */
#include "DemoHost.h"

#include "dac/Field.h"
#include "dac/Query.h"
#include "data/U_Global_Library.h"
#include "hostdb/demo/DemoDatabaseGenerator.h"

#include <QBuffer>
#include <QImage>
#include <QSettings>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// Matches the callback type that the generator's options expect; the argument is ignored, so every
// request gets the same small single-colour BMP.
QByteArray plainLogo(int)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(0x336699);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open before the image is saved; what is written lands directly in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

// The folder is joined with a slash, so it should come without one at the end. The user name in
// the result comes from the generator's summary, while both passwords are the same ones the
// database was created with.
data::DeploymentSettings generateDemoHost(const QString& folder, double scale)
{
    const QString path = folder + QStringLiteral("/host.db");
    const QString password = QStringLiteral("bench-password");
    const QString rolePassword = QStringLiteral("BENCHROLE1");
    hostdb::demo::DemoOptions options;
    options.scale = scale;
    options.logo = &plainLogo;
    const auto started = std::chrono::steady_clock::now();
    const hostdb::demo::DemoSummary summary =
        hostdb::demo::DemoDatabaseGenerator(options).create(path, password, rolePassword);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("generated scale %g: %d lots, %d permits, %lld animal records in %.1f s\n", scale, summary.counts.lots,
                summary.counts.permits, static_cast<long long>(summary.counts.identifiedAnimals), seconds);
    // Shows the line at once even when output goes to a pipe, where it would otherwise wait in the
    // buffer.
    std::fflush(stdout);
    return data::DeploymentSettings::fromValues(QStringLiteral("SQLite"), path, summary.userName, password,
                                                rolePassword);
}

data::DeploymentSettings readSettings(const QString& fileName)
{
    data::DeploymentSettings settings = data::DeploymentSettings::fromFile(fileName);
    // A non-empty problem text becomes an exception, so callers only receive settings that report
    // none.
    if (!settings.problem().isEmpty())
        throw std::runtime_error(settings.problem().toStdString());
    return settings;
}

void writeSettings(const data::DeploymentSettings& settings, const QString& fileName)
{
    using data::DeploymentSettings;
    QSettings file(fileName, QSettings::IniFormat);
    file.beginGroup(QLatin1String(DeploymentSettings::kGroup));
    file.setValue(QLatin1String(DeploymentSettings::kDriverKey), settings.driverId());
    file.setValue(QLatin1String(DeploymentSettings::kDatabaseKey), settings.database());
    file.setValue(QLatin1String(DeploymentSettings::kUserNameKey), settings.userName());
    file.setValue(QLatin1String(DeploymentSettings::kPasswordKey), settings.password());
    file.setValue(QLatin1String(DeploymentSettings::kRolePasswordKey), settings.rolePasswordForSetRole());
    file.endGroup();
    // QSettings may delay its writing, so a failure would not show in status() before this call.
    file.sync();
    if (file.status() != QSettings::NoError)
        throw std::runtime_error("cannot write the settings file " + fileName.toStdString());
}

// Counts lots per production line and date and takes the first row: the highest count, and among
// equal counts the latest date. With 40 lots on both 3 May and 4 May, the result is 4 May.
BusyDay findBusyDay(TGlobal_Library& library)
{
    dac::Query query(library.DBXConnection);
    // The order clause refers to columns by position, as do the field reads below, so changing the
    // select list means changing both.
    query.setSql(QStringList{"select o.id_linha_producao, l.data, count(*) lotes",
                             "  from duvra_pec.lote_abate l, duvra_pec.ordem_compra_gado o",
                             " where o.id_ordem_compra_gado = l.id_ordem_compra_gado",
                             " group by o.id_linha_producao, l.data", " order by 3 desc, 2 desc"});
    query.open();
    // An empty result has no first row to read, so this check must come before the fields are
    // used.
    if (query.eof())
        throw std::runtime_error("the database has no slaughter lots");
    return BusyDay{query.field(0).asDouble(), query.field(1).asDateTime().date(), query.field(2).asInt()};
}

} // namespace bench
