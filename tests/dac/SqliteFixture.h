/*
 * Gives a test suite a Connection to a SQLite file of its own in a temporary directory. SetUp
 * checks the directory before it fills in the connection parameters, and the execute overloads run
 * one statement through a short-lived Query. The shared hooks object lets a test set logon rules
 * or read session counts.
 */
#pragma once

#include "TestSqliteHooks.h"

#include "dac/Connection.h"
#include "dac/Query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dac::test {

// A connection on a fresh SQLite file through the "TestSQLite" driver.
class SqliteFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        configure(connection);
    }

    void configure(Connection& c) const
    {
        c.setDriverId(QStringLiteral("TestSQLite"));
        c.setParam(QStringLiteral("Database"), databasePath());
        c.setParam(QStringLiteral("User_Name"), QStringLiteral("SCOTT"));
        c.setParam(QStringLiteral("Password"), QStringLiteral("tiger"));
    }

    QString databasePath() const { return dir.filePath(QStringLiteral("host.db")); }

    void execute(const QString& sql) { execute(connection, sql); }
    static void execute(Connection& on, const QString& sql)
    {
        Query query(on);
        query.setSql(sql);
        query.execute();
    }

    // Declaration order matters: hooks registers the driver before connection is built, and
    // connection is destroyed before dir removes the file.
    QTemporaryDir dir;
    std::shared_ptr<TestSqliteHooks> hooks = registerTestSqlite();
    Connection connection{QStringLiteral("OracleConnection")};
};

} // namespace dac::test
