/*
 * Tests a Query in forward-only mode against a real SQLite session. The fixture creates a
 * three-row table and registers an SQL function, probe(x), that counts the rows SQLite steps
 * through and can fail at a chosen one. With that count the tests show that rows are fetched as
 * next() asks for them and only one is held. The others compare the results with an ordinary query
 * and cover going back to the start, the record count, and errors in the middle of reading.
 */
#include "SqliteFixture.h"

#include "dac/DatabaseError.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>

namespace dac {
namespace {

// Counts the rows the statement has produced: SQLite evaluates probe(x) once per row it
// steps to, and fails the statement at row failAt (0: never).
struct StatementProbe {
    int rowsProduced = 0;
    // Compared with the value x, not with the counter; as generatedRows() starts x at 1, the
    // default 0 matches no row.
    int failAt = 0;

    // SQLite calls this through a plain function pointer, so the object arrives as the user data
    // that SetUp registered.
    static void call(sqlite3_context* context, int /*argc*/, sqlite3_value** argv)
    {
        auto* probe = static_cast<StatementProbe*>(sqlite3_user_data(context));
        const int x = sqlite3_value_int(argv[0]);
        ++probe->rowsProduced;
        if (x == probe->failAt) {
            // The -1 tells SQLite to read the message up to its terminating null.
            sqlite3_result_error(context, "probe failed on purpose", -1);
            return;
        }
        sqlite3_result_int(context, x);
    }
};

class ForwardOnlyQueryTest : public test::SqliteFixture {
protected:
    static constexpr int kRows = 10000;

    void SetUp() override
    {
        SqliteFixture::SetUp();
        execute(QStringLiteral("CREATE TABLE animal (id NUMBER(8), peso NUMBER(15,6), abate DATE, nome VARCHAR2(40))"));
        execute(QStringLiteral("INSERT INTO animal VALUES (1, 450.5, '2024-03-05 08:30:00', NULL)"));
        execute(QStringLiteral("INSERT INTO animal VALUES (2, 380.25, NULL, 'Vaca')"));
        execute(QStringLiteral("INSERT INTO animal VALUES (3, NULL, '2024-03-06 10:00:00', 'Touro')"));
        const QVariant handle = connection.database().driver()->handle();
        // The cast below is valid only if the variant really holds a sqlite3*, so the type name is
        // checked before it.
        ASSERT_STREQ(handle.typeName(), "sqlite3*");
        // constData() points at the stored handle, not at the database, hence the pointer to a
        // pointer and the extra dereference.
        sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
        // The address of the fixture's own probe goes in as user data, so a test can set failAt or
        // read rowsProduced on the very object the callback uses.
        ASSERT_EQ(sqlite3_create_function_v2(db, "probe", 1, SQLITE_UTF8, &probe, &StatementProbe::call, nullptr,
                                             nullptr, nullptr),
                  SQLITE_OK);
    }

    // kRows rows, x from 1, each through the probe.
    static QString generatedRows()
    {
        // The recursion adds x + 1 while x < 10000, so the last row is 10000 itself and the row
        // count equals kRows.
        return QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                              "SELECT probe(x) AS x FROM n")
            .arg(kRows);
    }

    StatementProbe probe;
};

TEST_F(ForwardOnlyQueryTest, ReadsEachRowFromTheStatementWhenNextAsksForIt)
{
    Query query(connection);
    query.setForwardOnly(true);
    query.setSql(generatedRows());
    query.open();
    // The limit of 2 leaves room for one row of look-ahead, which a query may need to know whether
    // the current row is the last.
    EXPECT_LE(probe.rowsProduced, 2) << "open() reads no further than the first row";

    // expected counts from 1 like x, while recNo() counts from 0, so the first pass compares 1
    // with x and 0 with recNo().
    int expected = 1;
    for (; !query.eof(); query.next()) {
        ASSERT_EQ(query.field(0).asInt(), expected);
        ASSERT_EQ(query.recNo(), expected - 1);
        ASSERT_LE(probe.rowsProduced, expected + 1) << "the statement runs only as far as the rows read";
        ASSERT_EQ(query.rowsHeld(), 1) << "no row but the current one is kept";
        ++expected;
    }
    // expected has gone one past the last row when the loop ends.
    EXPECT_EQ(expected - 1, kRows);
    EXPECT_EQ(query.recordCount(), kRows);
    EXPECT_EQ(query.field(0).asInt(), kRows) << "the last row stays current at eof";
}

// Reading forward gives what reading every row gives, names, types and values, also for an
// expression whose type comes from a value further down than the first row.
TEST_F(ForwardOnlyQueryTest, GivesTheSameColumnsAndValuesAsReadingEveryRow)
{
    // metade is null for id 1 and 3.0 for id 2, so its type cannot be told from the first row;
    // nada is null in all three rows and falls back to text.
    const QString statement =
        QStringLiteral("SELECT id, peso, abate, nome, CASE WHEN id > 1 THEN id * 1.5 END AS metade, NULL AS nada "
                       "FROM animal ORDER BY id");
    Query whole(connection);
    whole.setSql(statement);
    whole.open();
    Query forward(connection);
    forward.setForwardOnly(true);
    forward.setSql(statement);
    forward.open();

    ASSERT_EQ(forward.fieldCount(), whole.fieldCount());
    for (int i = 0; i < whole.fieldCount(); ++i) {
        EXPECT_EQ(forward.fieldName(i), whole.fieldName(i));
        EXPECT_EQ(forward.fieldType(i), whole.fieldType(i)) << whole.fieldName(i).toStdString();
    }
    EXPECT_EQ(forward.fieldType(4), FieldType::Double) << "typed from the second row";
    EXPECT_EQ(forward.fieldType(5), FieldType::Text) << "no value at all";
    // Both queries advance together. The check inside catches a forward query that ends too soon,
    // the one after the loop catches one that has rows left over.
    for (; !whole.eof(); whole.next(), forward.next()) {
        ASSERT_FALSE(forward.eof());
        for (int i = 0; i < whole.fieldCount(); ++i)
            EXPECT_EQ(forward.field(i).value(), whole.field(i).value()) << whole.fieldName(i).toStdString();
    }
    EXPECT_TRUE(forward.eof());
}

TEST_F(ForwardOnlyQueryTest, FirstAfterNextRunsTheStatementAgain)
{
    Query query(connection);
    query.setForwardOnly(true);
    query.setSql(QStringLiteral("SELECT id FROM animal ORDER BY id"));
    query.open();
    query.first(); // still on the first row: nothing to read again
    query.next();
    query.next();
    EXPECT_EQ(query.field(0).asInt(), 3);

    // The new row sorts before the others, so reading 0 first proves that the statement ran again;
    // a remembered first row would still give 1.
    execute(QStringLiteral("INSERT INTO animal (id) VALUES (0)"));
    query.first();
    EXPECT_EQ(query.recNo(), 0);
    QList<int> ids;
    for (; !query.eof(); query.next())
        ids << query.field(0).asInt();
    EXPECT_EQ(ids, (QList<int>{0, 1, 2, 3}));
}

TEST_F(ForwardOnlyQueryTest, RecordCountIsKnownOnceTheLastRowIsRead)
{
    Query query(connection);
    query.setForwardOnly(true);
    query.setSql(QStringLiteral("SELECT id FROM animal"));
    query.open();
    // Two rows are still unread here, and the query throws rather than give a partial count.
    EXPECT_THROW(query.recordCount(), DatabaseError);
    // From the first row, two calls reach rows 2 and 3, and the third runs into the end, which
    // makes the count final.
    query.next();
    query.next();
    query.next();
    EXPECT_EQ(query.recordCount(), 3);

    // The same query object takes a new statement; with an empty result the count is known at once
    // and a field reads as null.
    query.setSql(QStringLiteral("SELECT id FROM animal WHERE id < 0"));
    query.open();
    EXPECT_TRUE(query.isEmpty());
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recordCount(), 0);
    EXPECT_TRUE(query.field(0).isNull());
}

// A failure half way through, or a session that has gone, is an error, never an early end.
TEST_F(ForwardOnlyQueryTest, FailureWhileReadingIsAnErrorNotTheEndOfTheRows)
{
    // Row 500 is far enough in that open() succeeds and the error has to come out of next().
    probe.failAt = 500;
    Query failing(connection);
    failing.setForwardOnly(true);
    failing.setSql(generatedRows());
    failing.open();
    int read = 0;
    try {
        for (; !failing.eof(); failing.next())
            ++read;
        ADD_FAILURE() << "the rows ended without an error";
    } catch (const DatabaseError& error) {
        // Rows 1 to 499 were all handed out before the error, so a failure met while looking ahead
        // must not swallow the row before it.
        EXPECT_EQ(read, 499);
        EXPECT_TRUE(error.driverMessage().contains(QStringLiteral("probe failed on purpose")))
            << error.text().toStdString();
        EXPECT_TRUE(error.statementFirstLine().startsWith(QStringLiteral("WITH RECURSIVE")));
    }

    Query closed(connection);
    closed.setForwardOnly(true);
    closed.setSql(QStringLiteral("SELECT id FROM animal ORDER BY id"));
    closed.open();
    // The connection is open again afterwards, but in a new session; the query's statement
    // belonged to the old one and cannot continue.
    connection.close();
    connection.open();
    try {
        closed.next();
        ADD_FAILURE() << "read on in a session that has gone";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.driverMessage().contains(QStringLiteral("closed while")));
    }
}

} // namespace
} // namespace dac
