/*
 * Runs queries against an SQLite database whose columns carry Oracle type names, and pins cursor
 * movement, field access, column types, parameters, errors and tracing. The usual path is to set
 * the statement, give its parameters values, then open it for rows or execute it when it returns
 * none. Failures arrive as a DatabaseError, which a helper catches so that its parts can be
 * examined. The tests share a table of three rows, and many expected counts and ids follow from
 * them.
 */
#include "SqliteFixture.h"

#include "dac/DatabaseError.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace dac {
namespace {

class QueryTest : public test::SqliteFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base version, so that one has to be called explicitly, before
        // the statements below use the fixture's connection.
        SqliteFixture::SetUp();
        // SQLite keeps declared type names as written, so a column still says NUMBER(8) or DATE
        // when the type map asks for its declaration.
        execute(QStringLiteral("CREATE TABLE animal (id NUMBER(8), lote NUMBER(4), sexo VARCHAR2(1), "
                               "peso NUMBER(15,6), abate DATE, nome VARCHAR2(40))"));
        execute(QStringLiteral("INSERT INTO animal VALUES (1, 10, 'M', 450.5, '2024-03-05 08:30:00', 'Boi')"));
        // Lote 10 has this row and the one before it, one F and one M; lote 11 has a single row.
        // The NULL name is used by the tests on null fields.
        execute(QStringLiteral("INSERT INTO animal VALUES (2, 10, 'F', 380.25, '2024-03-05 09:00:00', NULL)"));
        execute(QStringLiteral("INSERT INTO animal VALUES (3, 11, 'M', 501, '2024-03-06 10:00:00', 'Touro')"));
    }

    // Returns the error by value so that several of its parts can be checked after the call has
    // failed. Exceptions of another type are not caught here and go on to GoogleTest.
    static DatabaseError errorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const DatabaseError& error) {
            return error;
        }
        // Records the failure and carries on. FAIL() would not compile here, because it returns
        // without a value.
        ADD_FAILURE() << "no DatabaseError";
        return DatabaseError({}, {});
    }
};

// The end is reached by calling next() on the last row, not by moving past it. The loop therefore
// sees 1, 2 and 3, and row 3 is still readable after it.
TEST_F(QueryTest, CursorWalksEveryRowAndStopsOnTheLast)
{
    Query query(connection);
    query.setSql(QStringList{QStringLiteral("SELECT id FROM animal"), QStringLiteral("ORDER BY id")});
    query.open();
    ASSERT_TRUE(query.isOpen());
    EXPECT_EQ(query.recordCount(), 3);
    QList<int> ids;
    for (; !query.eof(); query.next())
        ids << query.field(0).asInt();
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    EXPECT_EQ(query.field(0).asInt(), 3) << "the last row stays current at eof";
    // A further next() at the end of an open query changes nothing and does not throw.
    query.next();
    EXPECT_TRUE(query.eof());

    query.first();
    EXPECT_FALSE(query.eof());
    // Row numbers start at 0.
    EXPECT_EQ(query.recNo(), 0);
    EXPECT_EQ(query.field(0).asInt(), 1);

    // A closed query reports eof, so a loop testing it ends quietly, while reading a field or
    // moving the cursor throws.
    query.close();
    EXPECT_TRUE(query.eof());
    EXPECT_THROW(query.field(0), DatabaseError);
    EXPECT_THROW(query.next(), DatabaseError);
}

// With no current row the columns are still known, and a field reads as null instead of throwing
// as it does on a closed query.
TEST_F(QueryTest, EmptyResultIsEofWithNullFields)
{
    Query query(connection);
    query.setSql(QStringLiteral("SELECT id, nome FROM animal WHERE id < 0"));
    query.open();
    EXPECT_TRUE(query.isEmpty());
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.fieldCount(), 2);
    EXPECT_TRUE(query.fieldByName(QStringLiteral("NOME")).isNull());
}

TEST_F(QueryTest, FieldsByNameIgnoreCaseAndByPosition)
{
    Query query(connection);
    query.setSql(QStringLiteral("SELECT id AS ID_ANIMAL, nome FROM animal WHERE id = 2"));
    query.open();
    EXPECT_EQ(query.fieldIndex(QStringLiteral("id_animal")), 0);
    EXPECT_EQ(query.fieldByName(QStringLiteral("Id_Animal")).asInt(), 2);
    // Lookups ignore case, but the name handed back keeps the spelling of the SELECT.
    EXPECT_EQ(query.fieldName(1), QStringLiteral("nome"));
    EXPECT_TRUE(query.field(1).isNull());
    EXPECT_TRUE(query.fieldByName(QStringLiteral("NOME")).value().isNull());
    // An unknown name gives -1 here, whereas fieldByName throws.
    EXPECT_EQ(query.fieldIndex(QStringLiteral("missing")), -1);

    // PESO exists in the table but was not selected. The message names it and lists the columns
    // the result does have.
    const DatabaseError missing = errorOf([&] { query.fieldByName(QStringLiteral("PESO")); });
    EXPECT_TRUE(missing.driverMessage().contains(QStringLiteral("PESO"))) << missing.what();
    EXPECT_TRUE(missing.driverMessage().contains(QStringLiteral("ID_ANIMAL, nome"))) << missing.what();
    EXPECT_THROW(query.field(2), DatabaseError);
    EXPECT_THROW(query.field(-1), DatabaseError);
}

// Ten columns take their type from their declaration. The two expressions have none, so their
// values decide: a + 1 is the whole number 13 in SQLite and is still delivered as Double.
TEST_F(QueryTest, DeclaredColumnsFollowTheTypeMap)
{
    execute(QStringLiteral("CREATE TABLE tipos (a NUMBER(2), b NUMBER(3), c NUMBER(5), e NUMBER(9), "
                           "f NUMBER(10,2), g NUMBER(15,6), h NUMBER, d DATE, v VARCHAR2(10), x BLOB)"));
    execute(QStringLiteral("INSERT INTO tipos VALUES (12, 123, 12345, 123456789, 10.25, 1.5, 2.5, "
                           "'2024-03-05 08:30:00', 'abc', x'0102')"));
    Query query(connection);
    query.setSql(
        QStringLiteral("SELECT a, b, c, e, f, g, h, d, v, x, a + 1 AS expr_num, v || 'z' AS expr_text FROM tipos"));
    query.open();
    // Decimal appears with both its results: 123456789 from NUMBER(9) as a qlonglong and 10.25
    // from NUMBER(10,2) as a double.
    const std::vector<std::pair<FieldType, QVariant>> expected{
        {FieldType::Int8, 12},
        {FieldType::Int16, 123},
        {FieldType::Int32, 12345},
        {FieldType::Decimal, qlonglong(123456789)},
        {FieldType::Decimal, 10.25},
        {FieldType::Double, 1.5},
        {FieldType::Double, 2.5},
        {FieldType::DateTime, QDateTime(QDate(2024, 3, 5), QTime(8, 30))},
        {FieldType::Text, QStringLiteral("abc")},
        {FieldType::Binary, QByteArray("\x01\x02", 2)},
        {FieldType::Double, 13.0},
        {FieldType::Text, QStringLiteral("abcz")},
    };
    // Has to be an ASSERT: the loop indexes expected by column number, and a surplus column would
    // read beyond its end.
    ASSERT_EQ(query.fieldCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < query.fieldCount(); ++i) {
        EXPECT_EQ(query.fieldType(i), expected[static_cast<std::size_t>(i)].first) << query.fieldName(i).toStdString();
        EXPECT_EQ(query.field(i).value(), expected[static_cast<std::size_t>(i)].second)
            << query.fieldName(i).toStdString();
    }
}

TEST_F(QueryTest, BareBindVariableColumnHasTheTypeItIsBoundWith)
{
    // One hint per result column, in order. A hint of the form ":NAME" says that the column is
    // that bare parameter, so its type comes from the binding and not from the value.
    hooks->columnHints =
        QStringList{QStringLiteral(":D"), QStringLiteral(":N"), QString(), QStringLiteral(":UNBOUND_HINT")};
    Query query(connection);
    query.setSql(QStringLiteral("SELECT :d AS d, :n AS n, 2.5 * 2 AS computed, 'x' AS t"));
    query.setParam(QStringLiteral("D"), QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
    // A NULL carries no type of its own; the explicit Double is what column n reports through its
    // hint.
    query.setParam(QStringLiteral("N"), QVariant(), FieldType::Double);
    query.open();
    EXPECT_EQ(query.fieldType(0), FieldType::DateTime);
    EXPECT_EQ(query.field(0).asDateTime(), QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
    EXPECT_EQ(query.fieldType(1), FieldType::Double);
    EXPECT_TRUE(query.field(1).isNull());
    EXPECT_EQ(query.fieldType(2), FieldType::Double);
    EXPECT_EQ(query.field(2).asDouble(), 5.0);
    EXPECT_EQ(query.fieldType(3), FieldType::Text) << "a hint naming no parameter falls back to the value";
}

// Of the two rows in lote 10, SEXO = F leaves row 2. With SEXO bound to NULL, the test ":sexo IS
// NULL" holds and both rows return. COALESCE is needed because row 2 has no name, and comparing
// NULL with ':LOTE' would drop it.
TEST_F(QueryTest, RepeatedAndCaseDifferingNamesAreOneValue)
{
    Query query(connection);
    query.setSql(QStringLiteral("SELECT id FROM animal\n"
                                "WHERE lote = :Lote -- :ignored in a comment\n"
                                "  AND (sexo = :SEXO OR :sexo IS NULL) /* :also_ignored */\n"
                                "  AND COALESCE(nome, '-') <> ':LOTE' AND lote = :LOTE ORDER BY id"));
    // The names in the comments and the quoted ':LOTE' are absent, so the query asks for no value
    // for :ignored or :also_ignored.
    EXPECT_EQ(query.parameterNames(), (QStringList{"LOTE", "SEXO"}));
    query.setParam(QStringLiteral("lote"), 10);
    // A leading colon in the name is accepted.
    query.setParam(QStringLiteral(":Sexo"), QStringLiteral("F"));
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID")).asInt(), 2);

    // An invalid QVariant binds NULL and counts as a value, unlike a parameter that was never set.
    // The query can be opened again without closing it first.
    query.setParam(QStringLiteral("SEXO"), QVariant());
    query.open();
    EXPECT_EQ(query.recordCount(), 2);
}

TEST_F(QueryTest, ExecutingWithAnUnboundParameterNamesIt)
{
    Query query(connection);
    query.setSql(QStringLiteral("SELECT id FROM animal WHERE lote = :LOTE AND sexo = :SEXO"));
    query.setParam(QStringLiteral("LOTE"), 10);
    const DatabaseError error = errorOf([&] { query.open(); });
    EXPECT_TRUE(error.driverMessage().contains(QStringLiteral(":SEXO"))) << error.what();
    EXPECT_EQ(error.statementFirstLine(), QStringLiteral("SELECT id FROM animal WHERE lote = :LOTE AND sexo = :SEXO"));
    EXPECT_FALSE(query.isOpen());

    // Declaring fixes the type but supplies no value, so opening still fails until setParam is
    // called.
    query.declareParam(QStringLiteral("SEXO"), FieldType::Text);
    EXPECT_THROW(query.open(), DatabaseError) << "a declared type is no value";
    query.setParam(QStringLiteral("SEXO"), QStringLiteral("M"));
    query.open();
    EXPECT_EQ(query.recordCount(), 1);

    // Drops the values and keeps the declared types, which is why the next open fails although
    // SEXO is still Text.
    query.clearParams();
    EXPECT_EQ(query.paramType(QStringLiteral("sexo")), FieldType::Text);
    EXPECT_THROW(query.open(), DatabaseError);
}

// The declared type is enforced when the value is set, not when the query opens. The int 11 fits a
// Double, 'abc' does not, and the refused call leaves 11 bound, so the query finds row 3.
TEST_F(QueryTest, ValueOfTheWrongTypeNamesTheParameterAndKeepsThePreviousValue)
{
    Query query(connection);
    query.setSql(QStringLiteral("SELECT id FROM animal WHERE lote = :ID_LINHA"));
    query.declareParam(QStringLiteral("ID_LINHA"), FieldType::Double);
    query.setParam(QStringLiteral("ID_LINHA"), 11);
    const DatabaseError error = errorOf([&] { query.setParam(QStringLiteral("id_linha"), QStringLiteral("abc")); });
    EXPECT_TRUE(error.driverMessage().contains(QStringLiteral(":ID_LINHA"))) << error.what();
    EXPECT_TRUE(error.driverMessage().contains(QStringLiteral("'abc'"))) << error.what();
    EXPECT_EQ(query.paramType(QStringLiteral("ID_LINHA")), FieldType::Double);
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.field(0).asInt(), 3);
}

TEST_F(QueryTest, DateParametersRoundTripThroughTheDriverHooks)
{
    Query insert(connection);
    insert.setSql(QStringLiteral("INSERT INTO animal (id, abate) VALUES (:ID, :DATA_ABATE)"));
    insert.setParam(QStringLiteral("ID"), 9);
    // A date bound as DateTime means midnight. The lookup below finds the row because the date and
    // the date-time 2024-04-01 00:00 reach the database in the same form.
    insert.setParam(QStringLiteral("DATA_ABATE"), QDate(2024, 4, 1), FieldType::DateTime);
    insert.execute();
    EXPECT_EQ(insert.rowsAffected(), 1);

    Query query(connection);
    query.setSql(QStringLiteral("SELECT abate, :DATA_ABATE AS bound FROM animal WHERE abate = :data_abate"));
    query.setParam(QStringLiteral("DATA_ABATE"), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("ABATE")).asDateTime(), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
}

TEST_F(QueryTest, DataChangeIsCommittedAtOnce)
{
    // Counting from a second connection is what shows the commit; the deleting connection would
    // see its own change either way.
    Connection other(QStringLiteral("Other"));
    configure(other);
    Query remove(connection);
    remove.setSql(QStringLiteral("DELETE FROM animal WHERE lote = :LOTE"));
    remove.setParam(QStringLiteral("LOTE"), 10);
    remove.execute();
    EXPECT_EQ(remove.rowsAffected(), 2);

    // A failure later in the same operation does not undo it.
    Query failing(connection);
    failing.setSql(QStringLiteral("INSERT INTO missing_table VALUES (1)"));
    EXPECT_THROW(failing.execute(), DatabaseError);

    Query count(other);
    count.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM animal"));
    count.open();
    // The row left is the one in lote 11. The failed insert in between has not brought the two
    // deleted rows back.
    EXPECT_EQ(count.fieldByName(QStringLiteral("n")).asInt(), 1);
}

// SQLite does not know SET ROLE, so the driver refuses the statement. The error keeps its first
// line alone, without "-- more", and the word after IDENTIFIED BY is replaced by *** there and in
// what().
TEST_F(QueryTest, DriverErrorCarriesCodeMessageAndMaskedFirstLine)
{
    Query query(connection);
    query.setSql(
        QStringList{QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY Abc123Secret"), QStringLiteral("-- more")});
    const DatabaseError error = errorOf([&] { query.execute(); });
    EXPECT_FALSE(error.driverCode().isEmpty());
    EXPECT_FALSE(error.driverMessage().isEmpty());
    EXPECT_EQ(error.statementFirstLine(), QStringLiteral("SET ROLE DUVRA_USER IDENTIFIED BY ***"));
    EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("Abc123Secret"))) << error.what();
}

// A statement that yields no rows belongs to execute(); the message says so, and the query does
// not count as open.
TEST_F(QueryTest, OpenOnAStatementWithoutRowsIsAnError)
{
    Query query(connection);
    query.setSql(QStringLiteral("UPDATE animal SET lote = 12 WHERE id = 3"));
    const DatabaseError error = errorOf([&] { query.open(); });
    EXPECT_TRUE(error.driverMessage().contains(QStringLiteral("execute()"))) << error.what();
    EXPECT_FALSE(query.isOpen());
}

TEST_F(QueryTest, TraceSeesTheCallersTextAndMaskedValues)
{
    std::vector<TraceEvent> events;
    // Set after the fixture has created its table, so the single event expected below belongs to
    // this query alone.
    connection.setTraceHook([&](const TraceEvent& event) { events.push_back(event); });
    Query query(connection);
    query.setSql(QStringLiteral(
        "SELECT :usuario AS u, :Senha AS s, :d AS d, :n AS n FROM animal WHERE id = 1 -- IDENTIFIED BY x"));
    query.setParam(QStringLiteral("USUARIO"), QStringLiteral("ana"));
    query.setParam(QStringLiteral("SENHA"), QStringLiteral("segredo"));
    query.setParam(QStringLiteral("D"), QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
    query.setParam(QStringLiteral("N"), QVariant(), FieldType::Double);
    query.open();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].connectionName, QStringLiteral("OracleConnection"));
    // The trace shows the caller's parameter names, not markers, and the masking of IDENTIFIED BY
    // reaches into comments too.
    EXPECT_EQ(events[0].sql,
              QStringLiteral(
                  "SELECT :usuario AS u, :Senha AS s, :d AS d, :n AS n FROM animal WHERE id = 1 -- IDENTIFIED BY ***"));
    // Names are upper-cased and in order of first occurrence. Text is quoted, a date-time is
    // written plainly, a null is the bare word NULL, and SENHA is masked because of its name.
    const std::vector<std::pair<QString, QString>> params{
        {"USUARIO", "'ana'"}, {"SENHA", "***"}, {"D", "2024-03-05 08:30:00"}, {"N", "NULL"}};
    EXPECT_EQ(events[0].params, params);
    // Masking applies to the trace; the database still received the real value.
    EXPECT_EQ(query.fieldByName(QStringLiteral("s")).asString(), QStringLiteral("segredo"));
    EXPECT_TRUE(query.fieldByName(QStringLiteral("n")).isNull());
    // No column hint ties this column to its parameter, so the Double given with N does not reach
    // it.
    EXPECT_EQ(query.fieldType(3), FieldType::Text) << "a NULL nobody declared reads as text";
}

TEST_F(QueryTest, EmptyStatementIsRefusedWithoutConnecting)
{
    Query query(connection);
    query.setSql(QStringLiteral("  \n"));
    // Closed beforehand so that the last check can tell whether execute() reconnected: blank text
    // is refused before a connection is opened on demand.
    connection.close();
    EXPECT_THROW(query.execute(), DatabaseError);
    EXPECT_FALSE(connection.isOpen());
}

} // namespace
} // namespace dac
