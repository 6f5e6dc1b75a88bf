/*
 * Runs the tool's pdf command on small CSV files and judges it by exit code, output lines and the
 * text that pdftotext finds in the PDF. Before each test the fixture fills a new temporary folder
 * with good rows for versions 8 and 6, legends, rows and legends in one file, and two faulty
 * files. Tests of good input read the PDF back as text; tests of bad input look at the error line
 * and at the files on disk. Expected totals and column numbers come from the CSV constants, so
 * both must change together.
 */
#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using demotest::runTool;
using demotest::ToolRun;

// The quoted "C1, C2" puts a comma inside a field. The animals are 12 + 6 = 18 and 4 + 9 = 13,
// which make the grand total of 31. GTA heads columns 1 and 17, which version 8 accepts and
// version 6 refuses.
const char* const kRowsV8 =
    "GTA,EMPRESA,CODIGO_EMPRESA,LINHA_PRODUCAO,P_DATA_ABATE,SEQUENCIA_QUEBRA,SEQUENCIA,CURRAL,DATA_CHEGADA,PECUARISTA,"
    "PROPRIEDADE,CIDADE,QUANTIDADE_BOI,QUANTIDADE_VACA,QUANTIDADE_TOTAL,SIGLA,GTA,QTDE_MOTIVO_NC,USUARIO,"
    "INDICE_SEQUENCIA,SIF,PRIORIDADE,PLACA_CAMINHAO\r\n"
    "482113,1 - Frigorífico Modelo Ltda,1,10 - Abate Bovinos,2025-03-14 00:00:00,1,1,\"C1, C2\",2025-03-13 18:30:00,"
    "João Pereira,Fazenda Boa Vista,Campo Grande-MS,12,6,18,UE,482113,,OPERADOR,1,"
    "Serviço de Inspeção Federal - 1234 - Campo Grande-MS,1,ABC1234-MS\r\n"
    "482114,1 - Frigorífico Modelo Ltda,1,10 - Abate Bovinos,2025-03-14 00:00:00,2,2,C3,2025-03-13 20:05:00,"
    "Maria Souza,Sítio Três Irmãos,Terenos-MS,4,9,13,CN,482114,1 - Contusão,OPERADOR,1,"
    "Serviço de Inspeção Federal - 1234 - Campo Grande-MS,2,DEF5678-MS\r\n";

// 21 columns: the version 8 header without its leading GTA and without PLACA_CAMINHAO, which is
// why version 8 refuses these rows. GTA holds a range here, so it has to be taken as text.
const char* const kRowsV6 =
    "EMPRESA,CODIGO_EMPRESA,LINHA_PRODUCAO,P_DATA_ABATE,SEQUENCIA_QUEBRA,SEQUENCIA,CURRAL,DATA_CHEGADA,PECUARISTA,"
    "PROPRIEDADE,CIDADE,QUANTIDADE_BOI,QUANTIDADE_VACA,QUANTIDADE_TOTAL,SIGLA,GTA,QTDE_MOTIVO_NC,USUARIO,"
    "INDICE_SEQUENCIA,SIF,PRIORIDADE\r\n"
    "1 - Frigorífico Modelo Ltda,1,10 - Abate Bovinos,2025-03-14 00:00:00,1,1,C1,2025-03-13 18:30:00,João Pereira,"
    "Fazenda Boa Vista,Campo Grande-MS,12,6,18,UE,482113 a 482115,2 - Contusão,OPERADOR,1,"
    "Serviço de Inspeção Federal - 1234 - Campo Grande-MS,1\r\n";

// The quantities 18 and 13 match the UE and CN rows of kRowsV8.
const char* const kLegends = "# Habilitações\r\n"
                             "PRIORIDADE,SIGLA,DESCRICAO,QTDE\r\n"
                             "1,UE,União Europeia,18\r\n"
                             "2,CN,China,13\r\n"
                             "# Motivos de Desclassificação\r\n"
                             "MOTIVO,DESCRICAO,QTDE\r\n"
                             "12,Contusão,3\r\n";

class PdfCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        demotest::ensureApplication();
        ASSERT_TRUE(folder_.isValid());
        write("rows8.csv", kRowsV8);
        write("rows6.csv", kRowsV6);
        write("legends.csv", kLegends);
        write("rows-and-legends.csv", (QByteArray(kRowsV8) + kLegends).constData());
        // Most columns are missing as well, yet the error test expects the complaint about the
        // quantity in row 1.
        write("bad.csv", "SEQUENCIA_QUEBRA,QUANTIDADE_BOI\r\n1,doze\r\n");
        // Renames column 18 to SIGLA, which column 16 is already called. The comma stays, so the
        // header still has 23 names.
        write("twice.csv", (QByteArray(kRowsV8).replace("QTDE_MOTIVO_NC,", "SIGLA,")).constData());
    }

    QString path(const QString& name) const { return folder_.filePath(name); }

    // Writes up to the terminating NUL. The file is closed on return, so the tool sees all of it.
    void write(const QString& name, const char* text)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A failure comes back as text instead of stopping the test. That text would satisfy a check
    // that something is absent, so a caller should also look for something that must be present.
    static QString pdfText(const QString& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError());
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir folder_;
};

TEST_F(PdfCommandTest, WritesThePagesOfEitherVersion)
{
    const struct {
        const char* version;
        const char* rows;
        QStringList expected;
    } cases[] = {
        {"8",
         "rows8.csv",
         {"Monitoramento de Recebimento de Animais - Etapa Curral", "Placa Veiculo", "ABC1234-MS", "482113",
          "João Pereira", "14/03/2025", "Total Geral", "31", "Habilitações", "União Europeia",
          "Motivos de Desclassificação", "Contusão", "KESTRAVO Software", "MARIA", "Emissão:", "Pag.:"}},
        {"6",
         "rows6.csv",
         {"Monitoramento Diário de Animais - Ocorrências Etapa Curral", "Qtde", "Motivo", "2 - Contusão",
          "482113 a 482115", "Total Geral", "Habilitações", "KESTRAVO Software", "MARIA", "Emissão:"}},
    };
    for (const auto& c : cases) {
        const QString out = path(QStringLiteral("r01-v%1.pdf").arg(QLatin1String(c.version)));
        const ToolRun run = runTool({"pdf", "--version", c.version, "--rows", path(c.rows), "--out", out, "--legends",
                                     path("legends.csv"), "--user", "MARIA", "--emission"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The tool prints the file name without its folder; trimmed() drops the line end.
        EXPECT_EQ(QString::fromUtf8(run.out).trimmed(),
                  QStringLiteral("r01-v%1.pdf: 1 page(s)").arg(QLatin1String(c.version)));
        const QString text = pdfText(out);
        for (const QString& expected : c.expected)
            EXPECT_TRUE(text.contains(expected)) << "version " << c.version << " lacks " << expected.toStdString();
        EXPECT_FALSE(text.contains("OPERADOR")) << "--user replaces the rows' user";
    }
}

// The arrival, the slaughter date and the emission date read the same under any LANG/LC_*.
TEST_F(PdfCommandTest, PrintsDatesInTheModulesFormatWhateverTheLocaleOfTheMachine)
{
    // The emission time is that of the run, so only its shape can be checked.
    const QRegularExpression emission(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    for (const char* locale : {"C", "en_US.UTF-8", "en_GB.UTF-8", "pt_BR.UTF-8"}) {
        // Starting from the system's environment keeps PATH and the rest for the tool. LC_ALL
        // outranks the other two, so an inherited value would defeat the test if it were not
        // replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LANG", "LC_ALL", "LC_TIME"})
            environment.insert(QLatin1String(variable), QLatin1String(locale));
        const QString out = path(QStringLiteral("dates-%1.pdf").arg(QLatin1String(locale)));
        const ToolRun run =
            runTool({"pdf", "--version", "8", "--rows", path("rows8.csv"), "--out", out, "--emission"}, environment);
        ASSERT_EQ(run.exitCode, 0) << locale << ": " << run.err.toStdString();
        const QString text = pdfText(out);
        for (const char* expected : {"13/03/2025 18:30:00", "13/03/2025 20:05:00", "14/03/2025"})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << locale << " lacks " << expected;
        EXPECT_TRUE(emission.match(text).hasMatch()) << locale;
        // Catches a date with the month as a name, such as 14 Mar 2025.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d Mar 2025")))) << locale;
    }
}

TEST_F(PdfCommandTest, WithoutLegendsOrEmissionTheSummaryEndsAtTheTotals)
{
    const QString out = path("plain.pdf");
    const ToolRun run = runTool({"pdf", "--version", "8", "--rows", path("rows8.csv"), "--out", out, "--mode", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdfText(out);
    EXPECT_TRUE(text.contains("Total Geral"));
    // Without --user, the name in the rows' USUARIO column is printed.
    EXPECT_TRUE(text.contains("OPERADOR"));
    EXPECT_FALSE(text.contains("Habilitações"));
    EXPECT_FALSE(text.contains("Emissão:"));
}

TEST_F(PdfCommandTest, ReadsRowsAndLegendsFromOneFileOfRowsCommand)
{
    const QString out = path("combined.pdf");
    const QString both = path("rows-and-legends.csv");
    // Each option must take its own part of the file: the rows end at the first legend heading,
    // and the legends start there. União Europeia stands only in the second part.
    const ToolRun run = runTool({"pdf", "--version", "8", "--rows", both, "--legends", both, "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdfText(out);
    EXPECT_TRUE(text.contains("João Pereira"));
    EXPECT_TRUE(text.contains("União Europeia"));
    EXPECT_TRUE(text.contains("Contusão"));
}

TEST_F(PdfCommandTest, ErrorsAreOneLineWithANonZeroExitAndNoFile)
{
    // Each message is a fragment that the error line must contain. The two version mix-ups fail
    // differently: version 8 misses the truck plate in rows6.csv, while version 6 finds one GTA
    // too many in rows8.csv.
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--version", "7", "--rows", "rows8.csv"}, "--layout: expected 8 or 6, found \"7\""},
        {{"--version", "8", "--rows", "missing.csv"}, "missing.csv does not exist"},
        {{"--version", "8", "--rows", "bad.csv"}, "bad.csv, row 1, column QUANTIDADE_BOI: expected a number"},
        {{"--version", "8", "--rows", "rows6.csv"}, "placa_caminhao"},
        {{"--version", "8", "--rows", "twice.csv"},
         "twice.csv: the header line names column SIGLA twice (columns 16 and 18), the rows have it once"},
        {{"--version", "6", "--rows", "rows8.csv"}, "names column GTA twice (columns 1 and 17), the rows have it once"},
        {{"--version", "8", "--rows", "rows8.csv", "--mode", "2"}, "--mode: expected 1"},
        {{"--version", "8", "--rows", "rows8.csv", "--legends", "rows8.csv"}, "expected a line \"# Habilitações\""},
        {{"--version", "8"}, "expected --rows FILE.csv"},
    };
    for (const auto& c : cases) {
        QStringList arguments{"pdf", "--out", path("error.pdf")};
        // File names become paths in the temporary folder, while options and values such as "7"
        // pass unchanged. missing.csv thus points to a file that was never written.
        for (const QString& argument : c.arguments)
            arguments.append(argument.endsWith(".csv") ? path(argument) : argument);
        const ToolRun run = runTool(arguments);
        EXPECT_NE(run.exitCode, 0) << c.message;
        EXPECT_FALSE(run.crashed) << c.message;
        EXPECT_TRUE(run.errorIsOneLine()) << run.err.toStdString();
        EXPECT_TRUE(run.errorLine().contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        // The cases share this name, so a file left by one would fail the later ones too.
        EXPECT_FALSE(QFile::exists(path("error.pdf"))) << c.message;
    }
}

// The output must be a PDF of its own: never one of the command's inputs, under any name.
TEST_F(PdfCommandTest, RefusesAnOutputThatIsNotAPdfOrIsOneOfItsInputs)
{
    write("host.db", "SQLite format 3");
    // The link's name ends in .pdf, so it passes the check of the name and is refused only because
    // it leads to the rows file.
    ASSERT_TRUE(QFile::link(path("rows8.csv"), path("rows-link.pdf")));
    // The last case reaches the same link through "/../" and the folder's own name, so comparing
    // the paths as plain text would not find the match.
    const struct {
        QString out;
        const char* message;
        const char* keptFile;
    } cases[] = {
        {path("host.db"), "expected a file name ending in .pdf", "host.db"},
        {path("rows8.csv"), "expected a file name ending in .pdf", "rows8.csv"},
        {path("rows-link.pdf"), "is the input file", "rows8.csv"},
        {path(".") + "/../" + QFileInfo(folder_.path()).fileName() + "/rows-link.pdf", "is the input file",
         "rows8.csv"},
    };
    for (const auto& c : cases) {
        QFile kept(path(QString::fromLatin1(c.keptFile)));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const QByteArray before = kept.readAll();
        // Closed so that the open after the run can succeed, as a QFile that is already open
        // refuses to open again. For the links, the kept file is their target, where a write would
        // land.
        kept.close();
        const ToolRun run = runTool({"pdf", "--version", "8", "--rows", path("rows8.csv"), "--out", c.out});
        // A refused output gives 2, unlike the 1 that a bad row gives in PdfCommandStreamingTest.
        EXPECT_EQ(run.exitCode, 2) << c.out.toStdString();
        EXPECT_TRUE(run.errorLine().contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), before) << c.keptFile;
        kept.close();
    }
    // The legends file is an input too.
    const ToolRun run = runTool({"pdf", "--version", "8", "--rows", path("rows8.csv"), "--legends", path("legends.csv"),
                                 "--out", path("legends.csv")});
    // This name lacks the .pdf ending as well; either refusal gives 2.
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
