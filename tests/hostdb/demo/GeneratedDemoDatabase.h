#pragma once

#include "hostdb/demo/DemoDatabaseGenerator.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>

namespace hostdb::demo::test {

// The logo the generator's tests give a company: bytes that name it (the picture itself is the
// r01 tool's business).
QByteArray testLogo(int companyCode);

// Options for a quick database: few password iterations and testLogo.
DemoOptions testOptions(std::uint64_t seed, double scale);

// A small demo database (seed 7, one calendar day: the busy day of every line), made once per
// test process.
const QString& sharedDemoDatabase();

// A read-only connection for checking rows with plain SQL; the name is unique per call.
QSqlDatabase openReadOnly(const QString& path);

} // namespace hostdb::demo::test
