#include "TestSqliteHooks.h"

#include "dac/Connection.h"
#include "dac/DatabaseError.h"
#include "dac/Query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dac {
namespace {

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        connection.setDriverId(QStringLiteral("TestSQLite"));
        connection.setParam(QStringLiteral("Database"), dir.filePath(QStringLiteral("host.db")));
        connection.setParam(QStringLiteral("User_Name"), QStringLiteral("SCOTT"));
        connection.setParam(QStringLiteral("Password"), QStringLiteral("tiger"));
    }

    void run(const QString& sql)
    {
        Query query(connection);
        query.setSql(sql);
        query.execute();
    }

    QTemporaryDir dir;
    std::shared_ptr<test::TestSqliteHooks> hooks = test::registerTestSqlite();
    Connection connection{QStringLiteral("OracleConnection")};
};

TEST_F(ConnectionTest, StatementOnClosedConnectionOpensItFirst)
{
    ASSERT_FALSE(connection.isOpen());
    run(QStringLiteral("CREATE TABLE t (a NUMBER(4))"));
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(hooks->sessionsOpened, 1);
}

} // namespace
} // namespace dac
