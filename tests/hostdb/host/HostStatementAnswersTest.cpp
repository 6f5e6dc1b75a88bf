// Host functions that only read host tables answer a question once per statement: the same
// arguments later in the statement get the kept answer, the next statement asks again.

#include "TestHostDatabase.h"

#include "hostdb/host/HostFunction.h"
#include "hostdb/host/HostSession.h"

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

#include <memory>
#include <string>

namespace hostdb::test {
namespace {

// A session on an in-memory database with two functions that count their runs: one whose
// answers may serve again within a statement, one whose may not. The reusable one also runs a
// query of its own, as the packages do.
class StatementAnswersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        session = std::make_shared<HostSession>(db, QStringLiteral("ANA"));
        runs = 0;
        registerFunctions(session, kFunctions);
        session->watchStatements();
    }

    void TearDown() override
    {
        session->unwatchStatements();
        session->releaseStatements();
        session.reset();
        sqlite3_close(db);
    }

    // The values of the first column, joined by ','.
    QString column(const char* sql) const
    {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        QStringList values;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return values.join(QLatin1Char(','));
    }

    static void counted(HostSession& on, FunctionCall& call)
    {
        ++runs;
        SqliteStatement own = on.statement("SELECT 10 * ?1");
        own.bind(1, call.requiredNumber(0, "value"));
        own.step();
        call.setText(QStringLiteral("%1#%2").arg(own.value(0).toString()).arg(runs));
    }

    static inline int runs = 0;
    static constexpr HostFunction kFunctions[] = {
        {"TEST__REUSED", "TEST.REUSED", 1, false, Reuse::WithinStatement, &counted},
        {"TEST__EVERY_CALL", "TEST.EVERY_CALL", 1, false, Reuse::Never, &counted},
    };

    sqlite3* db = nullptr;
    std::shared_ptr<HostSession> session;
};

constexpr char kFourRows[] = "WITH t(x) AS (VALUES (1), (1), (2), (1)) SELECT %1(x) FROM t";

std::string fourRows(const char* function)
{
    return QString::fromLatin1(kFourRows).arg(QLatin1String(function)).toStdString();
}

TEST_F(StatementAnswersTest, SameArgumentsInOneStatementAreAnsweredOnce)
{
    EXPECT_EQ(column(fourRows("TEST__REUSED").c_str()), QStringLiteral("10#1,10#1,20#2,10#1"))
        << "the function's own query keeps the statement's answers";
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(column(fourRows("TEST__EVERY_CALL").c_str()), QStringLiteral("10#3,10#4,20#5,10#6"));
}

TEST_F(StatementAnswersTest, TheNextStatementAsksAgain)
{
    column(fourRows("TEST__REUSED").c_str());
    EXPECT_EQ(column(fourRows("TEST__REUSED").c_str()), QStringLiteral("10#3,10#3,20#4,10#3"));
    EXPECT_EQ(runs, 4);
}

TEST_F(StatementAnswersTest, ArgumentsOfAnotherTypeAreAnotherQuestion)
{
    EXPECT_EQ(column("WITH t(x) AS (VALUES (1), ('1'), (1.0), (1)) SELECT TEST__REUSED(x) FROM t"),
              QStringLiteral("10#1,10#2,10#3,10#1"));
}

TEST_F(StatementAnswersTest, AnUnwatchedSessionKeepsNoAnswers)
{
    column(fourRows("TEST__REUSED").c_str());
    session->unwatchStatements();
    EXPECT_EQ(session->statementAnswers().size(), 0u);
}

// Through the driver: a later statement sees what changed in the host's tables in between.
class HostStatementAnswersTest : public TestHostDatabase {};

TEST_F(HostStatementAnswersTest, ALaterStatementSeesTheTablesAsTheyAreThen)
{
    {
        HostAdminConnection admin(path());
        admin.insert(QStringLiteral("DUVRA_VEN.ENTIDADE"), {{"ID_ENTIDADE", 100}, {"NOME", "João da Silva"}});
        admin.insert(QStringLiteral("DUVRA_PEC.LOTE_ABATE"),
                     {{"ID_LOTE_ABATE", 1},
                      {"ID_ORDEM_COMPRA_GADO", 10},
                      {"DATA", QDate(2024, 3, 5)},
                      {"SEQUENCIA", 1},
                      {"ID_ENTIDADE_PECUARISTA", 100}});
    }
    const auto c = session();
    const QString sql = QStringLiteral("SELECT DUVRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(1) R FROM DUAL");
    EXPECT_EQ(value(*c, sql).toString(), QStringLiteral("João da Silva"));
    HostAdminConnection(path()).execute(QStringLiteral("UPDATE \"DUVRA_VEN.ENTIDADE\" SET NOME = 'João Pereira'"));
    EXPECT_EQ(value(*c, sql).toString(), QStringLiteral("João Pereira"));
}

} // namespace
} // namespace hostdb::test
