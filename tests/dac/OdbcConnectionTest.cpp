// The "ODBC" driver id end to end: Qt's QODBC through unixODBC to an SQLite file with Debian's
// SQLite3 ODBC driver, which stands in for the plant's Oracle ODBC driver. What differs between
// the two is how they describe columns; the test pins what the SQLite3 driver reports.

#include "dac/Connection.h"
#include "dac/DatabaseError.h"
#include "dac/OdbcTypes.h"
#include "dac/Query.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dac {
namespace {

const QString kTestDriver = QStringLiteral("SQLite3 ODBC (R01 tests)");
const QString kDataSource = QStringLiteral("R01Test");
const QString kPassword = QStringLiteral("tiger-secret");
const QString kInlinePassword = QStringLiteral("inline-secret");

// unixODBC finds drivers and data sources in the files that ODBCSYSINI (odbcinst.ini, odbc.ini)
// and ODBCINI (the user's data sources) name, and keeps those paths once read: the process
// gets files of its own before its first ODBC connection and keeps them to its end.
class OdbcConfiguration {
public:
    static const OdbcConfiguration& instance()
    {
        static const OdbcConfiguration configuration;
        return configuration;
    }

    // What this machine lacks for the tests; empty when nothing.
    QString problem;
    // The file behind the data source kDataSource.
    QString dataSourceFile() const { return dir_.filePath(QStringLiteral("dsn.db")); }

private:
    OdbcConfiguration()
    {
        const QString driver = QStringLiteral(R01_SQLITE3_ODBC_DRIVER);
        if (driver.isEmpty() || !QFileInfo::exists(driver)) {
            problem = QStringLiteral("The SQLite3 ODBC driver library was not found when the build was configured "
                                     "(\"%1\"): install libsqliteodbc (scripts/install-deps.sh) and configure again")
                          .arg(driver);
            return;
        }
        write(QStringLiteral("odbcinst.ini"),
              QStringLiteral("[%1]\nDescription=SQLite3 ODBC driver\nDriver=%2\n").arg(kTestDriver, driver));
        write(QStringLiteral("odbc.ini"),
              QStringLiteral("[%1]\nDriver=%2\nDatabase=%3\n").arg(kDataSource, kTestDriver, dataSourceFile()));
        write(QStringLiteral("user-odbc.ini"), {});
        qputenv("ODBCSYSINI", QFile::encodeName(dir_.path()));
        qputenv("ODBCINI", QFile::encodeName(dir_.filePath(QStringLiteral("user-odbc.ini"))));
        // The driver manager loads libodbcinst for every connect and unloads it after, leaving
        // what that library keeps to LeakSanitizer as leaks of an unknown module. Held loaded
        // here, it is loaded once and what it keeps stays reachable.
        QLibrary odbcinst(QStringLiteral("odbcinst"), 2);
        if (!odbcinst.load())
            problem = QStringLiteral("Cannot load unixODBC's libodbcinst: %1").arg(odbcinst.errorString());
    }

    void write(const QString& name, const QString& text)
    {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
            problem = QStringLiteral("Cannot write %1").arg(file.fileName());
    }

    QTemporaryDir dir_;
};

class OdbcConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OdbcConfiguration::instance().problem.isEmpty())
            << OdbcConfiguration::instance().problem.toStdString();
        ASSERT_TRUE(dir.isValid());
        configure(connection, connectionString(databasePath()));
    }

    static QString connectionString(const QString& file)
    {
        return QStringLiteral("DRIVER={%1};Database=%2").arg(kTestDriver, file);
    }

    static void configure(Connection& c, const QString& database)
    {
        c.setDriverId(QStringLiteral("ODBC"));
        c.setParam(QStringLiteral("Database"), database);
        c.setParam(QStringLiteral("User_Name"), QStringLiteral("SCOTT"));
        c.setParam(QStringLiteral("Password"), kPassword);
    }

    QString databasePath() const { return dir.filePath(QStringLiteral("host.db")); }

    static void execute(Connection& on, const QString& sql)
    {
        Query query(on);
        query.setSql(sql);
        query.execute();
    }

    QTemporaryDir dir;
    Connection connection{QStringLiteral("OracleConnection")};
};

TEST_F(OdbcConnectionTest, OpensByConnectionStringOrDataSourceNameAndRunsAfterConnectOnce)
{
    const QString byName[] = {connectionString(databasePath()), kDataSource};
    for (const QString& database : byName) {
        Connection c(QStringLiteral("OracleConnection"));
        configure(c, database);
        int connects = 0;
        c.afterConnect = [&](Connection& sender) {
            ++connects;
            execute(sender, QStringLiteral("CREATE TABLE IF NOT EXISTS setup_log (n INTEGER)"));
        };
        Query query(c);
        query.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM setup_log"));
        query.open();
        EXPECT_TRUE(c.isOpen()) << database.toStdString();
        EXPECT_EQ(connects, 1) << database.toStdString();
        EXPECT_EQ(c.database().driverName(), QStringLiteral("QODBC"));
        EXPECT_EQ(query.fieldByName(QStringLiteral("n")).asInt(), 0);
    }
    EXPECT_TRUE(QFileInfo::exists(OdbcConfiguration::instance().dataSourceFile()))
        << "the data source's own database was opened";
}

// One column declared in the SQLite table, a value bound as a named parameter of a type, what
// the SQLite3 ODBC driver reports for the column (its SQL type code), and what the connection
// delivers after the type map. The driver knows NUMERIC but not NUMBER or DECIMAL: NUMBER(p,s)
// comes as SQL_VARCHAR(p), hence text; NUMERIC(p,s) as SQL_DOUBLE without the scale; DATE as
// SQL_DATE, without the time of day. Oracle's ODBC driver reports NUMBER(p,s) as SQL_DECIMAL
// with precision and scale and DATE as a time stamp (see OdbcTypesTest for that reading).
struct OdbcTypeCase {
    const char* declared;
    QVariant bound;
    FieldType boundAs;
    int reportedSqlType;
    FieldType delivered;
    QVariant value;
};

void PrintTo(const OdbcTypeCase& c, std::ostream* os)
{
    *os << c.declared << " bound as " << toString(c.boundAs).toStdString();
}

class OdbcDeliveredType : public OdbcConnectionTest, public ::testing::WithParamInterface<OdbcTypeCase> {};

TEST_P(OdbcDeliveredType, BindsByNameAndDeliversThroughTheTypeMap)
{
    const auto& c = GetParam();
    execute(connection, QStringLiteral("CREATE TABLE amostra (valor %1)").arg(QString::fromUtf8(c.declared)));
    Query insert(connection);
    insert.setSql(QStringLiteral("INSERT INTO amostra (valor) VALUES (:Valor)"));
    insert.setParam(QStringLiteral("VALOR"), c.bound, c.boundAs);
    insert.execute();
    EXPECT_EQ(insert.rowsAffected(), 1);

    QSqlQuery described(connection.database());
    ASSERT_TRUE(described.exec(QStringLiteral("SELECT valor FROM amostra")));
    EXPECT_EQ(described.record().field(0).typeID(), c.reportedSqlType);
    described.finish();

    Query select(connection);
    select.setSql(QStringLiteral("SELECT valor AS VALOR FROM amostra"));
    select.open();
    ASSERT_EQ(select.recordCount(), 1);
    EXPECT_EQ(select.fieldType(0), c.delivered);
    const QVariant value = select.field(0).value();
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(value.metaType(), c.value.metaType());
}

const QDateTime kArrival(QDate(2024, 3, 5), QTime(6, 7, 8));

INSTANTIATE_TEST_SUITE_P(
    Sqlite3Odbc, OdbcDeliveredType,
    ::testing::Values(
        OdbcTypeCase{"NUMBER(4)", QVariant(1234), FieldType::Int16, odbc::kVarChar, FieldType::Text,
                     QVariant(QStringLiteral("1234"))},
        OdbcTypeCase{"NUMBER(10,2)", QVariant(12345678.91), FieldType::Decimal, odbc::kVarChar, FieldType::Text,
                     QVariant(QStringLiteral("12345678.91"))},
        OdbcTypeCase{"NUMERIC(4)", QVariant(1234), FieldType::Int16, odbc::kDouble, FieldType::Double,
                     QVariant(1234.0)},
        OdbcTypeCase{"NUMERIC(10,2)", QVariant(12345678.91), FieldType::Decimal, odbc::kDouble, FieldType::Double,
                     QVariant(12345678.91)},
        OdbcTypeCase{"NUMERIC(10,2)", QVariant(), FieldType::Double, odbc::kDouble, FieldType::Double, QVariant()},
        OdbcTypeCase{"BIT", QVariant(1), FieldType::Int8, odbc::kBit, FieldType::Int8, QVariant(1)},
        OdbcTypeCase{"TINYINT", QVariant(12), FieldType::Int8, odbc::kTinyInt, FieldType::Int16, QVariant(12)},
        OdbcTypeCase{"SMALLINT", QVariant(-1234), FieldType::Int16, odbc::kSmallInt, FieldType::Int32, QVariant(-1234)},
        OdbcTypeCase{"INTEGER", QVariant(2000000000), FieldType::Int32, odbc::kInteger, FieldType::Decimal,
                     QVariant(qlonglong(2000000000))},
        // Bound as its text (no SQL_C_SBIGINT) and fetched whole: no digit lost.
        OdbcTypeCase{"BIGINT", QVariant(qlonglong(123456789012345678)), FieldType::Decimal, odbc::kBigInt,
                     FieldType::Decimal, QVariant(qlonglong(123456789012345678))},
        OdbcTypeCase{"DOUBLE", QVariant(0.1), FieldType::Double, odbc::kDouble, FieldType::Double, QVariant(0.1)},
        OdbcTypeCase{"DATE", QVariant(kArrival), FieldType::DateTime, odbc::kDate, FieldType::DateTime,
                     QVariant(kArrival.date().startOfDay())},
        OdbcTypeCase{"TIMESTAMP", QVariant(kArrival), FieldType::DateTime, odbc::kTimestamp, FieldType::DateTime,
                     QVariant(kArrival)},
        OdbcTypeCase{"VARCHAR2(40)", QVariant(QStringLiteral("Ração às 6h")), FieldType::Text, odbc::kVarChar,
                     FieldType::Text, QVariant(QStringLiteral("Ração às 6h"))},
        OdbcTypeCase{"BLOB", QVariant(QByteArray("\x00\x01\xffR01", 6)), FieldType::Binary, odbc::kBinary,
                     FieldType::Binary, QVariant(QByteArray("\x00\x01\xffR01", 6))}));

TEST_F(OdbcConnectionTest, OneParameterNameIsOneValueAtEveryPlace)
{
    execute(connection, QStringLiteral("CREATE TABLE lote (origem INTEGER, destino INTEGER)"));
    execute(connection, QStringLiteral("INSERT INTO lote VALUES (1, 2)"));
    execute(connection, QStringLiteral("INSERT INTO lote VALUES (3, 3)"));
    Query query(connection);
    query.setSql(QStringLiteral("SELECT origem FROM lote\nWHERE origem = :ID\n  AND destino = :id"));
    query.setParam(QStringLiteral("Id"), 3);
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.field(0).asInt(), 3);
}

TEST_F(OdbcConnectionTest, EveryStatementIsCommittedWhenItCompletes)
{
    execute(connection, QStringLiteral("CREATE TABLE clausula_in (chave INTEGER)"));
    execute(connection, QStringLiteral("INSERT INTO clausula_in VALUES (4)"));
    Connection other(QStringLiteral("Other"));
    configure(other, connectionString(databasePath()));
    Query count(other);
    count.setSql(QStringLiteral("SELECT COUNT(*) FROM clausula_in"));
    count.open();
    EXPECT_EQ(count.field(0).asInt(), 1) << "the other session sees the row";
}

TEST_F(OdbcConnectionTest, FailingStatementGivesTheDriversTextAndTheStatementLineWithoutThePassword)
{
    connection.setParam(QStringLiteral("Database"),
                        connectionString(databasePath()) + QStringLiteral(";PWD=") + kInlinePassword);
    Query query(connection);
    query.setSql(QStringLiteral("SELECT NUMERO\n  FROM DUVRA.SEM_TABELA"));
    try {
        query.open();
        FAIL() << "ran a statement on a table that does not exist";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.driverMessage().contains(QStringLiteral("no such table: DUVRA.SEM_TABELA"))) << error.what();
        EXPECT_EQ(error.driverCode(), QStringLiteral("1"));
        EXPECT_EQ(error.statementFirstLine(), QStringLiteral("SELECT NUMERO"));
        EXPECT_FALSE(error.text().contains(kPassword)) << error.what();
        EXPECT_FALSE(error.text().contains(kInlinePassword)) << error.what();
    }
    EXPECT_TRUE(connection.isOpen()) << "a failing statement leaves the session open";
}

// The SQLite3 ODBC driver has no logins, so a refused login is the Oracle driver's to show
// ("ORA-01017"); what the driver manager and the driver refuse here goes the same way.
struct ConnectFailureCase {
    const char* label;
    QString database;
    QStringList mentions;
};

void PrintTo(const ConnectFailureCase& c, std::ostream* os)
{
    *os << c.label;
}

class OdbcConnectFailure : public OdbcConnectionTest, public ::testing::WithParamInterface<ConnectFailureCase> {};

TEST_P(OdbcConnectFailure, SaysWhatFailedAndShowsNoPassword)
{
    const auto& c = GetParam();
    connection.setParam(QStringLiteral("Database"), c.database);
    bool afterConnectRan = false;
    connection.afterConnect = [&](Connection&) { afterConnectRan = true; };
    try {
        connection.open();
        FAIL() << "connected to " << c.label;
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.driverMessage().startsWith(QStringLiteral("Cannot connect to database"))) << error.what();
        EXPECT_TRUE(error.driverMessage().contains(QStringLiteral("driver id \"ODBC\""))) << error.what();
        for (const QString& mention : c.mentions)
            EXPECT_TRUE(error.driverMessage().contains(mention)) << error.what();
        EXPECT_FALSE(error.text().contains(kPassword)) << error.what();
        EXPECT_FALSE(error.text().contains(kInlinePassword)) << error.what();
    }
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(afterConnectRan);
}

INSTANTIATE_TEST_SUITE_P(
    DriverManagerAndDriver, OdbcConnectFailure,
    ::testing::Values(
        ConnectFailureCase{"a data source that does not exist",
                           QStringLiteral("R01Missing"),
                           {"\"R01Missing\"", "Data source name not found"}},
        ConnectFailureCase{"an ODBC driver that is not installed",
                           QStringLiteral("DRIVER={Oracle in OraClient19Home1};DBQ=PLANT;PWD=inline-secret"),
                           {"DBQ=PLANT;PWD=***", "Can't open lib 'Oracle in OraClient19Home1'"}},
        ConnectFailureCase{
            "a database file the driver cannot open",
            QStringLiteral("DRIVER={%1};Database=/nonexistent/r01/host.db;PWD={inline-secret}").arg(kTestDriver),
            {"Database=/nonexistent/r01/host.db;PWD=***", "[SQLite]connect failed"}}));

} // namespace
} // namespace dac
