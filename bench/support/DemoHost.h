#pragma once

#include "data/DeploymentSettings.h"

#include <QDate>
#include <QString>

class TGlobal_Library;

namespace bench {

// A demo host database as `r01 demo-db` makes it, of `scale` times the default size, written
// to host.db in `folder` with a plain logo; prints what it made and how long it took.
data::DeploymentSettings generateDemoHost(const QString& folder, double scale);

// Reads a deployment settings file; throws std::runtime_error naming what is wrong with it.
data::DeploymentSettings readSettings(const QString& fileName);
// Writes settings to a file that readSettings() reads back, so another process can connect.
void writeSettings(const data::DeploymentSettings& settings, const QString& fileName);

// The line and day with the most slaughter lots: the busiest day of the demo's busiest line.
struct BusyDay {
    double line = 0;
    QDate date;
    int lots = 0;
};
BusyDay findBusyDay(TGlobal_Library& library);

} // namespace bench
