#pragma once

#include "hostdb/host/HostDb.h"
#include "hostdb/host/HostAdminConnection.h"
#include "hostdb/host/HostDatabase.h"

#include "dac/Connection.h"
#include "dac/DatabaseError.h"
#include "dac/Query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace hostdb::test {

inline const QString kRolePassword = QStringLiteral("R0LEPASSWORDF0RTESTS");

// A fresh host database file with two users: ANA sees every company, BRUNO only company 2.
// Hashing uses few iterations so a test spends no time on it.
class TestHostDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        registerDriver();
        HostDatabaseOptions options;
        options.passwordIterations = 3;
        createHostDatabase(path(),
                           {{QStringLiteral("ana"), QStringLiteral("senha-da-ana"), true, {}},
                            {QStringLiteral("bruno"), QStringLiteral("senha-do-bruno"), false, {2}}},
                           kRolePassword, options);
    }

    QString path() const { return dir.filePath(QStringLiteral("host.db")); }

    std::unique_ptr<dac::Connection> connection(const QString& user = QStringLiteral("ana"),
                                                const QString& password = QStringLiteral("senha-da-ana")) const
    {
        auto c = std::make_unique<dac::Connection>(QStringLiteral("host-test"));
        c->setDriverId(QStringLiteral("SQLite"));
        c->setParam(QStringLiteral("Database"), path());
        c->setParam(QStringLiteral("User_Name"), user);
        c->setParam(QStringLiteral("Password"), password);
        return c;
    }

    // A connection with the role enabled, as the session set-up leaves it.
    std::unique_ptr<dac::Connection> session(const QString& user = QStringLiteral("ana"),
                                             const QString& password = QStringLiteral("senha-da-ana")) const
    {
        auto c = connection(user, password);
        execute(*c, QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY ") + kRolePassword);
        return c;
    }

    static void execute(dac::Connection& on, const QString& sql)
    {
        dac::Query query(on);
        query.setSql(sql);
        query.execute();
    }

    // The first column of the first row, or an invalid QVariant for NULL.
    static QVariant value(dac::Connection& on, const QString& sql, const QVariantMap& params = {})
    {
        dac::Query query(on);
        query.setSql(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            query.setParam(it.key(), it.value());
        query.open();
        EXPECT_FALSE(query.isEmpty()) << sql.toStdString();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    // The driver's message of the error a statement raises; empty when it raises none.
    static QString errorOf(dac::Connection& on, const QString& sql, bool returnsRows = true)
    {
        try {
            dac::Query query(on);
            query.setSql(sql);
            if (returnsRows)
                query.open();
            else
                query.execute();
        } catch (const dac::DatabaseError& error) {
            return error.driverMessage();
        }
        return {};
    }

    QTemporaryDir dir;
};

} // namespace hostdb::test
