#pragma once

#include "hostdb/demo/DemoDatabaseGenerator.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace demotest {

// A small demo host database (one calendar day: the busy day of every line) with its settings
// file, made once per test process. Passwords are hashed with few iterations so that the
// many logins of the end-to-end cases stay quick; the default count is the demo-db case's.
struct DemoTestDatabase {
    QTemporaryDir folder;
    QString hostPath;
    QString settingsPath;
    QString userName;
    QString password;
    QString rolePassword;
    hostdb::demo::DemoSummary summary;

    static const DemoTestDatabase& shared();
};

// Test binaries have no application object of their own; QProcess and the SQL plug-ins want one.
void ensureApplication();

} // namespace demotest
