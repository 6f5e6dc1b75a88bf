#pragma once

#include "hostdb/demo/DemoCounts.h"
#include "hostdb/host/PasswordHash.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace hostdb::demo {

struct DemoOptions {
    std::uint64_t seed = 1;
    // Stretches the history (days of slaughter); one day's volume stays the same.
    double scale = 1.0;
    // A company's logo as BMP bytes. Drawing needs Qt's image classes, which the host database
    // does not link; the caller (r01 demo-db) supplies them.
    std::function<QByteArray(int companyCode)> logo;
    int passwordIterations = PasswordHash::kDefaultIterations;

    static constexpr double kMinScale = 0.001;
    static constexpr double kMaxScale = 100;
};

struct DemoSummary {
    QString userName;
    int companies = 0;
    int lines = 0;
    int slaughterLines = 0; // lines with slaughter days
    QDate firstDay;
    QDate lastDay;
    int busyLineId = 0;
    QDate busyDay;
    int busyDayLots = 0;
    DemoCounts counts;
};

// Creates a demo host database: several companies with lines of every kind, and months of
// slaughter days with lots, receivings, permits, identified animals, anomalies, sanitary
// slaughters and the rest of what the R01 report reads. The same seed and scale always give
// the same rows; passwords are the only thing that differs between two runs.
class DemoDatabaseGenerator {
public:
    // Throws std::invalid_argument when the scale is out of range or no logo maker is given.
    explicit DemoDatabaseGenerator(DemoOptions options);

    // The login the demo database is made for (depends on the seed).
    QString userName() const;

    // Writes a new host database at `path`: the logins (the demo user with `password`, who
    // may see every company but the last; an auditor who sees them all, with a password
    // nobody is told), the role with `rolePassword`, then every row in one transaction.
    // Refuses an existing path; leaves no file behind on failure. Throws dac::DatabaseError.
    DemoSummary create(const QString& path, const QString& password, const QString& rolePassword) const;

private:
    DemoOptions options_;
};

} // namespace hostdb::demo
