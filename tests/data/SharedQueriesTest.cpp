/*
 * Runs the shared queries of TGlobal_Library against a database made for each test, and checks
 * both the results and the SQL that was sent. The fixture installs a hook that appends trace
 * events to a list, and connect() empties that list after logging in, so a test can count its own
 * statements. The logo query turns failures into a null image, while the server clock and the
 * scratch-row delete let DatabaseError through. The closing test needs no connection: it checks
 * that SaveLog writes through the log given to the constructor.
 */
#include "HostFixture.h"

#include "dac/DatabaseError.h"
#include "dac/Query.h"
#include "dac/StatementTrace.h"
#include "data/ConnectionText.h"
#include "data/U_Global_Library.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Encodes a 4 x 3 picture of one colour in the given format. BMP stores it without loss, so
// LogoTest can compare size and colour exactly.
QByteArray picture(const char* format)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A data module connected to a host database whose company 1 is current.
class SharedQueriesTest : public ::testing::Test {
protected:
    void connect(const char* company = "1")
    {
        library->Conecta(data::ConnectionText(QString::fromLocal8Bit(HostFixture::connectionText(database, company))));
        // Drops whatever Conecta sent, so trace[0] is the first statement of the test itself.
        trace.clear();
    }

    // Counts over the library's own connection, so the count can enter the trace as well. Check
    // the trace before calling this.
    int scratchRows(qint32 key)
    {
        dac::Query query(library->DBXConnection);
        query.setSql(QStringLiteral("SELECT COUNT(*) N FROM DUVRA.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
        query.setParam(QStringLiteral("CHAVE"), key, dac::FieldType::Int32);
        query.open();
        return query.fieldByName(QStringLiteral("N")).asInt();
    }

    // NUMERO is fixed at 1, so rows with the same key differ only in their text.
    void addScratchRow(qint32 key, const QString& text)
    {
        dac::Query query(library->DBXConnection);
        query.setSql(
            QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (:CHAVE, :CARACTER, 1)"));
        query.setParam(QStringLiteral("CHAVE"), key, dac::FieldType::Int32);
        query.setParam(QStringLiteral("CARACTER"), text, dac::FieldType::Text);
        query.execute();
    }

    // The order of these members matters: database is created through host, and library is built
    // from the settings for database.
    HostFixture host;
    QString database = host.createDatabase(QStringLiteral("host.db"));
    std::unique_ptr<TGlobal_Library> library = [this] {
        auto made = std::make_unique<TGlobal_Library>(HostFixture::settings(database));
        made->DBXConnection.setTraceHook([this](const dac::TraceEvent& event) { trace.push_back(event); });
        return made;
    }();
    std::vector<dac::TraceEvent> trace;
};

struct LogoCase {
    const char* name;
    QByteArray logo; // null: LOGOTIPO is null
    const char* company; // the session's company
    bool expectImage;
};

class LogoTest : public SharedQueriesTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoTest, GivesTheCompanysBitmapOrNothing)
{
    const LogoCase& c = GetParam();
    // The row is added for company 1 in each case, so a session of company "2" finds no row even
    // though a good bitmap is stored.
    HostFixture::addCompany(database, 1, c.logo);
    connect(c.company);
    QImage logo;
    ASSERT_NO_THROW(logo = library->RetornaLogotipo());
    EXPECT_EQ(!logo.isNull(), c.expectImage);
    if (c.expectImage) {
        EXPECT_EQ(logo.size(), QSize(4, 3));
        EXPECT_EQ(QColor(logo.pixel(0, 0)), QColor(200, 30, 40));
    }
    // The query must go out even when no image comes back. The company is taken from the session
    // on the server, which is why the statement has no parameter.
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().sql,
              QStringLiteral("SELECT LOGOTIPO FROM DUVRA_FIS.EMPRESA\n"
                             " WHERE CODIGO_EMPRESA = DUVRA.PKG_DUVRA.GET_EMPRESA"));
}

// A PNG is a readable picture but still gives nothing, so the format is checked and not just
// whether the bytes decode. The NotAPicture bytes begin with BM, the signature of a bitmap file,
// so a look at the signature alone would not pass.
const LogoCase kLogoCases[] = {
    {"Bitmap", picture("BMP"), "1", true},        {"PngIsNoBitmap", picture("PNG"), "1", false},
    {"NullLogo", QByteArray(), "1", false},       {"NotAPicture", QByteArray("BM but not really a bitmap"), "1", false},
    {"NoCompanyRow", picture("BMP"), "2", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, LogoTest, ::testing::ValuesIn(kLogoCases),
                         [](const ::testing::TestParamInfo<LogoCase>& test) { return std::string(test.param.name); });

TEST_F(SharedQueriesTest, LogoOfAFailingConnectionIsNothing)
{
    // There is no connect() here. The database path names an absent file, so the failure arises
    // inside the call and has to end as a null image.
    library->DBXConnection.setParam(QStringLiteral("Database"), host.folder() + QStringLiteral("/absent.db"));
    QImage logo;
    ASSERT_NO_THROW(logo = library->RetornaLogotipo());
    EXPECT_TRUE(logo.isNull());
}

TEST_F(SharedQueriesTest, ServerClockIsTheServersNotTheClients)
{
    // The server is set three hours ahead. The client's own time would be 10800 seconds off, far
    // beyond the 60 seconds allowed below for a slow run.
    HostFixture::setClockOffsetSeconds(database, qint64{3} * 3600);
    connect();
    const QDateTime server = library->RetornaDataServidor();
    const QDateTime expected = QDateTime::currentDateTime().addSecs(qint64{3} * 3600);
    ASSERT_TRUE(server.isValid());
    EXPECT_LE(std::abs(server.secsTo(expected)), 60) << server.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].sql, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
}

TEST_F(SharedQueriesTest, ServerClockRaisesTheDatabasesError)
{
    library->DBXConnection.setParam(QStringLiteral("Database"), host.folder() + QStringLiteral("/absent.db"));
    EXPECT_THROW(library->RetornaDataServidor(), dac::DatabaseError);
}

TEST_F(SharedQueriesTest, ExcluiClausulaInDeletesOneKeyOnly)
{
    connect();
    addScratchRow(4, QStringLiteral("a"));
    addScratchRow(4, QStringLiteral("b"));
    addScratchRow(7, QStringLiteral("c"));
    // Removes the three inserts from the trace, so that the delete can be counted alone.
    trace.clear();

    library->ExcluiClausulaIn(4);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].sql, QStringLiteral("DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    // The trace holds parameter values as text, so key 4 appears as "4".
    EXPECT_EQ(trace[0].params.at(0).second, QStringLiteral("4"));
    EXPECT_EQ(scratchRows(4), 0);
    EXPECT_EQ(scratchRows(7), 1);

    EXPECT_NO_THROW(library->ExcluiClausulaIn(99)) << "a key without rows";
    EXPECT_EQ(scratchRows(7), 1);
}

TEST_F(SharedQueriesTest, ExcluiClausulaInRaisesTheDatabasesError)
{
    library->DBXConnection.setParam(QStringLiteral("Database"), host.folder() + QStringLiteral("/absent.db"));
    EXPECT_THROW(library->ExcluiClausulaIn(4), dac::DatabaseError);
}

TEST_F(SharedQueriesTest, SaveLogWritesBesideTheGivenProgramFolder)
{
    // This library has its own log and clock and is never connected. INICIO is written without a
    // stamp, so the clock shows only in the file name.
    const TGlobal_Library withLog(HostFixture::settings(database), data::NotificationLog(host.folder(), [] {
                                      return QDateTime(QDate(2024, 3, 14), QTime(8, 0));
                                  }));
    withLog.SaveLog(QStringLiteral("INICIO"), QString());
    QFile file(host.folder() + QStringLiteral("/LogPDV/Notificacoes_240314.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("INICIO\r\n"));
}

} // namespace
