// r01 rows: the receiving rows and legends of a small host database, in process.

#include "DemoTestDatabase.h"
#include "R01HostFixture.h"

#include "r01/RowsCommand.h"
#include "r01/ToolError.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using Fixture = R01HostFixture;

// Each test gets a new host database with a single lot on a single order, and runs the command
// inside the test process with a buffer in place of standard output.
class RowsCommandTest : public testing::Test {
protected:
    // Runs once before the first fixture is constructed, so the application object exists by the
    // time the constructor fills a database.
    static void SetUpTestSuite() { demotest::ensureApplication(); }

    RowsCommandTest()
    {
        // The order of these calls follows the ids: the order is needed for the lot and the
        // receiving, both of those for the corral item and the permit, and the permit for its
        // history. The values return in the expectations below: 5 as the lot's sequence, 77 as the
        // GTA and 3 as the quantity.
        const int order = host.addOrder();
        const int lot = host.addLot(order, 5, Fixture::kDestinoUE);
        const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, 0)));
        host.addCorralItem(receiving, lot, Fixture::kMacho, 3);
        const int permit =
            host.addPermit(Fixture::Permit(receiving, lot, 77).bands(3, 0).disqualified(QStringLiteral("DOC")));
        host.addPermitHistory(permit, QStringLiteral("DOC"));
        settingsPath = host.path() + QStringLiteral(".ini");
        host.writeSettingsFile(settingsPath);
    }

    QStringList arguments(const QStringList& extra) const
    {
        // The first element stands for the program name, and the options follow it. --version and
        // --mode are left out, so each test has to pass them in extra.
        return QStringList{"r01 rows", "--settings", settingsPath, "--line", "10", "--date", "2025-03-14"} + extra;
    }

    // Returns the printed bytes as UTF-8 text. The exit code is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    QString run(const QStringList& extra)
    {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_EQ(r01tool::RowsCommand::run(arguments(extra), out), 0);
        return QString::fromUtf8(bytes);
    }

    Fixture host;
    QString settingsPath;
};

TEST_F(RowsCommandTest, PrintsTheReceivingRowsAsCsvWithTheReportsColumnNames)
{
    // Lines end in CR LF, and skipping empty parts drops the piece after the last one. What
    // remains is the header and one row for the single lot.
    const QStringList lines = run({"--version", "8", "--mode", "1"}).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("GTA,EMPRESA,CODIGO_EMPRESA,LINHA_PRODUCAO,P_DATA_ABATE,")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",SIF,PRIORIDADE,PLACA_CAMINHAO")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("77,1 - Frigorífico Alfa,1,10 - Bovinos,2025-03-14 00:00:00,5,5,")));
}

TEST_F(RowsCommandTest, PrintsBothLegendsAfterTheirNamingLines)
{
    const QStringList lines =
        run({"--version", "6", "--mode", "0", "--legends"}).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The first two expected lines are taken from the output itself, so this checks the legends
    // and the total number of lines but not the row's content. The outer parentheses keep the
    // macro from splitting the list at its commas.
    EXPECT_EQ(
        lines,
        (QStringList{lines[0], lines[1], "# Habilitações", "PRIORIDADE,SIGLA,DESCRICAO,QTDE", "1,UE,União Europeia,3",
                     "# Motivos de Desclassificação", "MOTIVO,DESCRICAO,QTDE", "20,Documentação irregular,3"}));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("EMPRESA,")));
}

TEST_F(RowsCommandTest, PrintsJsonObjectsWithTypedValues)
{
    const QString text = run({"--version", "8", "--mode", "0", "--format", "json"});
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    ASSERT_TRUE(document.isArray());
    ASSERT_EQ(document.array().size(), 1);
    const QJsonObject row = document.array().at(0).toObject();
    EXPECT_EQ(row.value("SEQUENCIA_QUEBRA").toInt(), 5);
    EXPECT_EQ(row.value("QUANTIDADE_BOI").toDouble(), 3.0);
    EXPECT_EQ(row.value("SEQUENCIA").toString(), QStringLiteral("5"));
    EXPECT_EQ(row.value("P_DATA_ABATE").toString(), QStringLiteral("2025-03-14 00:00:00"));
    EXPECT_TRUE(row.value("QTDE_MOTIVO_NC").isNull() || row.value("QTDE_MOTIVO_NC").isString());
    // Version 8 has two columns named GTA: each keeps its value under a key of its own.
    EXPECT_TRUE(row.contains("GTA"));
    EXPECT_TRUE(row.contains("GTA_2"));
    // The count includes both GTA keys; if the second column had overwritten the first there would
    // be 22.
    EXPECT_EQ(row.size(), 23);
}

TEST_F(RowsCommandTest, WithLegendsPrintsOneJsonDocumentWithTheRowsAndBothLegends)
{
    const QString text = run({"--version", "8", "--mode", "0", "--format", "json", "--legends"});
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString()) << qPrintable(text);
    ASSERT_TRUE(document.isObject());
    const QJsonObject object = document.object();
    // QJsonObject returns its keys sorted, so this list is alphabetical and says nothing about the
    // order in which the parts are printed.
    EXPECT_EQ(object.keys(), (QStringList{"habilitacoes", "motivos_desclassificacao", "rows"}));
    EXPECT_EQ(object.value("rows").toArray().size(), 1);
    ASSERT_FALSE(object.value("habilitacoes").toArray().isEmpty());
    EXPECT_TRUE(object.value("habilitacoes").toArray().at(0).toObject().contains("SIGLA"));
    EXPECT_TRUE(object.value("motivos_desclassificacao").isArray());
}

TEST_F(RowsCommandTest, PrintsAnEmptyArrayForADayWithoutLots)
{
    QStringList extra{"--version", "8", "--mode", "1", "--format", "json"};
    QStringList args = arguments(extra);
    // The date is fixed in arguments(), so the finished list is edited here and the command is
    // called directly instead of through run().
    args[args.indexOf(QStringLiteral("2025-03-14"))] = QStringLiteral("2025-03-15");
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(r01tool::RowsCommand::run(args, out), 0);
    // A day without lots is a success with exit code 0, and the output is still a valid JSON
    // document, not an empty stream.
    EXPECT_EQ(bytes, QByteArray("[\n]\n"));
}

struct UsageCase {
    const char* name;
    QStringList arguments;
    const char* message;
};

// Needs no database. The x.ini named in kGood cannot be read, so getting a UsageError also shows
// that the arguments are checked before the settings file is opened.
class RowsCommandUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(RowsCommandUsageTest, RefusesWithWhatWasExpectedAndFound)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QStringList args{"r01 rows"};
    args += GetParam().arguments;
    try {
        r01tool::RowsCommand::run(args, out);
        FAIL() << "accepted";
    } catch (const r01tool::UsageError& error) {
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().message))) << qPrintable(error.message());
    }
}

// A complete set of arguments that passes the usage checks. It is defined ahead of the case table
// because with() and without() copy it while the cases are built.
const QStringList kGood{"--settings", "x.ini", "--version", "8", "--line", "10", "--date", "2025-03-14", "--mode", "1"};

QStringList with(const QString& option, const QString& value)
{
    QStringList args = kGood;
    // Replaces the value of an option that is present, or appends the pair when it is not:
    // --version has its 8 overwritten, while --format is missing from kGood and goes to the end.
    const qsizetype at = args.indexOf(option);
    if (at < 0)
        args << option << value;
    else
        args[at + 1] = value;
    return args;
}

QStringList without(const QString& option)
{
    QStringList args = kGood;
    const qsizetype at = args.indexOf(option);
    // Removes the option together with its value, so leaving out --line turns ten elements into
    // eight. The option must be one that kGood contains.
    args.remove(at, 2);
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RowsCommandUsageTest,
    testing::Values(UsageCase{"version", with("--version", "7"), "--layout: expected 8 or 6, found \"7\""},
                    UsageCase{"mode", with("--mode", "2"), "--mode: expected 0"},
                    UsageCase{"date", with("--date", "31/02/2025"), "expected a slaughter date as YYYY-MM-DD"},
                    UsageCase{"line", with("--line", "dez"), "--line: expected a production line id"},
                    UsageCase{"format", with("--format", "xml"), "--format: expected csv or json, found \"xml\""},
                    UsageCase{"missing_line", without("--line"), "expected --line ID"},
                    UsageCase{"empty_settings", with("--settings", ""),
                              "--settings: expected FILE, found an empty value"}),
    [](const testing::TestParamInfo<UsageCase>& param) { return std::string(param.param.name); });

// The arguments are valid here, so the run gets as far as reading x.ini. The test depends on there
// being no such file in the working directory.
TEST(RowsCommandSettingsTest, ReportsASettingsFileThatCannotBeRead)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    EXPECT_THROW(r01tool::RowsCommand::run(QStringList{"r01 rows"} + kGood, out), r01tool::ToolError);
}

} // namespace
