// The R01 windows driven as a user drives them: the statements a press of "Visualiza" or
// "Imprime" runs, in order and with their values, what the preview or the print dialog gets,
// and how a failing step ends the run.

#include "R01HostFixture.h"
#include "R01WindowSeams.h"

#include "dac/DatabaseError.h"
#include "dac/StatementTrace.h"
#include "forms/FormCreation.h"
#include "forms/MaskedDateEdit.h"
#include "forms/StandardMessage.h"
#include "forms/U_Preview7.h"
#include "report/generation/Generator.h"
#include "report/model/Item.h"
#include "report/widgets/PrintDialog.h"
#include "report/widgets/ReportViewer.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV6.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One statement as the trace saw it: which one (named by a word of its text) and its values.
struct Traced {
    QString sql;
    // Names are stored in upper case, so tests look values up in upper case whatever the spelling
    // in the statement.
    std::map<QString, QString> params;
};

// The tests share one trace, filled by the hook in SetUp. The hook can also make a chosen
// statement fail, and the seams count previews and collect messages in place of real windows.
class R01WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        R01WindowSeams::addOneLot(host);

        host.library().DBXConnection.setTraceHook([this](const dac::TraceEvent& event) {
            Traced traced{event.sql, {}};
            for (const auto& [name, value] : event.params)
                traced.params[name.toUpper()] = value;
            const QString kind = R01WindowSeams::statementKind(event.sql);
            // The statement is recorded before the failure is raised, so a failing step is the
            // last entry of the trace.
            trace.push_back({kind, traced});
            // Throwing from the hook imitates a database error at one chosen step while the
            // database itself stays intact, so a later run can succeed.
            if (kind == failAt)
                throw dac::DatabaseError(QStringLiteral("ORA-00942"), QStringLiteral("table or view does not exist"));
        });
    }

    // The hook captures this fixture and must not outlive the members it fills.
    void TearDown() override { host.library().DBXConnection.setTraceHook({}); }

    template <typename Window>
    std::unique_ptr<Window> open()
    {
        std::unique_ptr<Window> window(forms::CreateForm<Window>(nullptr, host.library()));
        window->show();
        // The date is set after show(), because showing the window resets it to today. kDay is the
        // day that has receivings.
        window->cxDateEditDataAbate->setDate(R01HostFixture::kDay);
        // This default runner accepts the dialog with a PDF in the temporary folder. Tests that
        // need another choice replace it after open().
        window->setPrintDialogRunner([this](report::PrintDialog& dialog) {
            ++printDialogs;
            printDialogTitle = dialog.windowTitle();
            report::PrintDialogResult choice = dialog.choice();
            choice.destination = report::PrintDestination::PdfFile;
            choice.filePath = dir.filePath(QStringLiteral("printed.pdf"));
            dialog.setChoice(choice);
            return true;
        });
        // The statements of the show steps are dropped, so entry 0 of the trace is the first
        // statement of the next click.
        trace.clear();
        return window;
    }

    // Order and repeats are kept, so a test can compare the sequence as well as count how often a
    // statement ran.
    QStringList kinds() const
    {
        QStringList result;
        for (const auto& [kind, traced] : trace)
            result.append(kind);
        return result;
    }

    // Returns the earliest match, so a test that looks at a second run has to clear the trace
    // before it. The reference points into trace and is no longer valid once trace is cleared or
    // grows.
    const Traced& first(const QString& kind) const
    {
        for (const auto& entry : trace) {
            if (entry.first == kind)
                return entry.second;
        }
        // A missing statement ends the test with its name instead of handing back empty values.
        throw std::runtime_error("statement not traced: " + kind.toStdString());
    }

    R01HostFixture host;
    QTemporaryDir dir;
    std::vector<std::pair<QString, Traced>> trace;
    QString failAt;
    R01WindowSeams seams;
    // These are aliases into seams, which therefore has to be declared before them.
    QStringList& messages = seams.messages;
    int& previews = seams.previews;
    int& previewPages = seams.previewPages;
    int printDialogs = 0;
    QString printDialogTitle;
};

TEST_F(R01WindowTest, ShowingOffersTheFirstLineAndTodayWithTheVersionsDefaultMode)
{
    // open() is not used here because it would overwrite the date that this test checks.
    std::unique_ptr<TF_RMonitoramentoDiarioRastreabilidadeV8> v8(
        forms::CreateForm<TF_RMonitoramentoDiarioRastreabilidadeV8>(nullptr, host.library()));
    v8->show();
    EXPECT_EQ(v8->windowTitle(), QStringLiteral("R01 - Monitoramento de Recebimento de Animais - Etapa Curral"));
    EXPECT_EQ(v8->cxDateEditDataAbate->date(), QDate::currentDate());
    EXPECT_EQ(v8->cxDateEditDataAbate->displayText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(v8->DBLookupComboBoxLinha->count(), 2);
    EXPECT_EQ(v8->lineKeyValue(), R01HostFixture::kLine); // the session's company comes first
    EXPECT_TRUE(v8->RbGTANumeroSerie->isChecked());

    // The defaults differ: version 8 starts on the serial number mode, version 6 on the range
    // mode.
    std::unique_ptr<TF_RMonitoramentoDiarioRastreabilidadeV6> v6(
        forms::CreateForm<TF_RMonitoramentoDiarioRastreabilidadeV6>(nullptr, host.library()));
    v6->show();
    EXPECT_EQ(v6->windowTitle(), QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"));
    EXPECT_EQ(v6->lblImprimirGTA->text(), QStringLiteral("Imprimir GTA"));
    EXPECT_TRUE(v6->rbGTAFaixa->isChecked());
}

TEST_F(R01WindowTest, VisualizaRunsTheStatementsInOrderAndPreviewsTheReport)
{
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    window->B_Visualiza->click();

    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Only the first four statements are compared. Those that follow belong to generating the
    // report and are checked by presence.
    const QStringList run = kinds().mid(0, 4);
    EXPECT_EQ(run, (QStringList{"Q_Relatorio", "ExcluiClausulaIn", "Q_InsereLegendas", "emissao"}));
    const Traced& receiving = first(QStringLiteral("Q_Relatorio"));
    // The value 1 stands for the serial number mode, which version 8 checks by default; the range
    // mode binds 0.
    EXPECT_EQ(receiving.params.at("P_LISTAR_GTA_SERIE"), QStringLiteral("1"));
    EXPECT_EQ(receiving.params.at("ID_LINHA_PRODUCAO"), QStringLiteral("10"));
    EXPECT_TRUE(receiving.params.at("DATA_ABATE").startsWith(QStringLiteral("2025-03-14")))
        << receiving.params.at("DATA_ABATE").toStdString();
    // The legend insert has to receive the same line, day and mode as the receiving query, or the
    // legends would describe other rows.
    EXPECT_EQ(first(QStringLiteral("Q_InsereLegendas")).params, receiving.params);
    EXPECT_EQ(first(QStringLiteral("ExcluiClausulaIn")).params.at("CHAVE"), QStringLiteral("4"));
    EXPECT_EQ(first(QStringLiteral("emissao")).params.at("CODIGO_EMPRESA"), QStringLiteral("1"));
    // Generation in the preview: the logo, then the legends before the summary.
    EXPECT_TRUE(kinds().contains(QStringLiteral("logo")));
    EXPECT_TRUE(kinds().contains(QStringLiteral("qLegendaHabilitacoes")));
    EXPECT_TRUE(kinds().contains(QStringLiteral("Q_Legenda")));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(seams.previewStatus, QStringLiteral("Página 1 de 1"));
    EXPECT_EQ(printDialogs, 0);
    EXPECT_FALSE(window->botaoClicado());
}

TEST_F(R01WindowTest, ADayWithoutReceivingsIsOneBlankPageAndTheStatusLineSaysSo)
{
    // The fixture is shared by both passes, so the message check in the second pass covers the
    // first one too.
    for (const bool v8 : {true, false}) {
        std::unique_ptr<r01::R01Window> window;
        if (v8)
            window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
        else
            window = open<TF_RMonitoramentoDiarioRastreabilidadeV6>();
        window->cxDateEditDataAbate->setDate(R01HostFixture::kDay.addDays(1));
        window->B_Visualiza->click();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(previewPages, 1);
        EXPECT_EQ(seams.previewStatus,
                  QStringLiteral("Página 1 de 1 \u2014 Nenhum recebimento da linha %1 em %2.")
                      .arg(R01HostFixture::kLine)
                      .arg(R01HostFixture::kDay.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))))
            << (v8 ? "version 8" : "version 6");
    }
}

TEST_F(R01WindowTest, TheModeOfEachVersionIsBound)
{
    auto v6 = open<TF_RMonitoramentoDiarioRastreabilidadeV6>();
    v6->B_Visualiza->click();
    EXPECT_EQ(first(QStringLiteral("Q_Relatorio")).params.at("P_LISTAR_GTA_SERIE"), QStringLiteral("0"));
    EXPECT_EQ(first(QStringLiteral("Q_InsereLegendas")).params.at("P_LISTAR_GTA_SERIE"), QStringLiteral("0"));

    // Opening the second window clears the trace, so first() below finds the statements of version
    // 8 and not those of version 6.
    auto v8 = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    v8->rbGTAFaixa->setChecked(true);
    v8->B_Visualiza->click();
    EXPECT_EQ(first(QStringLiteral("Q_Relatorio")).params.at("P_LISTAR_GTA_SERIE"), QStringLiteral("0"));
    // "Por Faixa" in version 8: side rules instead of a frame around each row.
    EXPECT_FALSE(v8->reportRun().ppRelatorio().findItem(QStringLiteral("ppLineDivideGTA"))->isVisible());
    // The layout can be inspected after the click because the window keeps its report run.
    EXPECT_TRUE(v8->reportRun().ppRelatorio().findItem(QStringLiteral("ppLineLeft"))->isVisible());
    EXPECT_TRUE(v8->reportRun().ppRelatorio().findItem(QStringLiteral("ppLineRigth"))->isVisible());
}

TEST_F(R01WindowTest, TheSelectedLinesCompanyDecidesTheEmissionDate)
{
    // The two companies get opposite settings, so a run that read the wrong company's setting
    // would fail one of the checks.
    host.setEmissionDate(R01HostFixture::kCompany, 0);
    host.setEmissionDate(R01HostFixture::kOtherCompany, 1);
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();

    window->B_Visualiza->click();
    EXPECT_FALSE(window->reportRun().layout().imprimiDataEmissao());

    window->DBLookupComboBoxLinha->setCurrentIndex(window->DBLookupComboBoxLinha->findData(R01HostFixture::kOtherLine));
    trace.clear();
    window->B_Visualiza->click();
    EXPECT_EQ(first(QStringLiteral("Q_Relatorio")).params.at("ID_LINHA_PRODUCAO"), QStringLiteral("20"));
    EXPECT_EQ(first(QStringLiteral("emissao")).params.at("CODIGO_EMPRESA"), QStringLiteral("2"));
    EXPECT_TRUE(window->reportRun().layout().imprimiDataEmissao());
}

TEST_F(R01WindowTest, ASecondRunRunsEverythingAgainButTheLogo)
{
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    window->B_Visualiza->click();
    EXPECT_EQ(kinds().count(QStringLiteral("logo")), 1);
    trace.clear();
    window->B_Visualiza->click();
    EXPECT_EQ(kinds().mid(0, 4), (QStringList{"Q_Relatorio", "ExcluiClausulaIn", "Q_InsereLegendas", "emissao"}));
    // The logo was read by the first run and is reused by the same window, while the legends
    // depend on the run and are queried again.
    EXPECT_EQ(kinds().count(QStringLiteral("logo")), 0);
    EXPECT_EQ(kinds().count(QStringLiteral("Q_Legenda")), 1);
    EXPECT_EQ(previews, 2);
}

TEST_F(R01WindowTest, ImprimePrintsThroughThePrintDialogAndNeverPreviews)
{
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    window->B_Imprime->click();
    // Comparing the whole list also proves that no other message was shown.
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("Arquivo gravado em %1").arg(dir.filePath(QStringLiteral("printed.pdf")))}))
        << "the window says where the file went";
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(printDialogTitle, QStringLiteral("Imprimir")) << "the framework's texts";
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("printed.pdf"))).size() > 0);
    EXPECT_EQ(kinds().mid(0, 4), (QStringList{"Q_Relatorio", "ExcluiClausulaIn", "Q_InsereLegendas", "emissao"}));
}

// The print dialog offers a file named after the report, the chosen line and the slaughter day,
// for either button.
TEST_F(R01WindowTest, TheFileOfferedIsNamedAfterTheLineAndTheDay)
{
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    QStringList offered;
    // Returning false cancels the dialog, so this test looks only at the name offered and no file
    // is written.
    window->setPrintDialogRunner([&offered](report::PrintDialog& dialog) {
        dialog.setPrinters({}, QString()); // no printer: the dialog starts on the PDF file
        offered.append(QFileInfo(dialog.choice().filePath).fileName());
        return false;
    });
    window->B_Imprime->click();
    // The day is written with dashes because a slash would be read as a folder separator:
    // 14/03/2025 becomes 14-03-2025. The suggested name has no suffix; the dialog adds .pdf.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("R01 Bovinos 14-03-2025.pdf")}));
    EXPECT_EQ(window->reportRun().ppRelatorio().settings().suggestedFileName, QStringLiteral("R01 Bovinos 14-03-2025"));
}

// "Imprime" offers the report's rows as a spreadsheet, "Planilha (XLSX)", named as the PDF is;
// choosing it writes the spreadsheet of the run's rows and legends.
TEST_F(R01WindowTest, ImprimeWritesTheSpreadsheetChosenInThePrintDialog)
{
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV6>();
    QStringList formats;
    QString offered;
    const QString path = dir.filePath(QStringLiteral("R01.xlsx"));
    window->setPrintDialogRunner([&](report::PrintDialog& dialog) {
        // The format box is found by its position among the dialog's combo boxes, so adding or
        // reordering boxes there means changing this index.
        QComboBox* format = dialog.findChildren<QComboBox*>().at(1);
        for (int index = 0; index < format->count(); ++index)
            formats.append(format->itemText(index));
        dialog.findChild<QCheckBox*>()->setChecked(true);
        format->setCurrentIndex(format->findText(QStringLiteral("Planilha (XLSX)")));
        // The offered name is read after the format is picked, so it carries .xlsx, and before the
        // path is replaced by the test's own.
        offered = QFileInfo(dialog.choice().filePath).fileName();
        report::PrintDialogResult choice = dialog.choice();
        choice.filePath = path;
        dialog.setChoice(choice);
        return true;
    });
    window->B_Imprime->click();
    EXPECT_TRUE(formats.contains(QStringLiteral("Planilha (XLSX)"))) << formats.join(", ").toStdString();
    EXPECT_EQ(offered, QStringLiteral("R01 Bovinos 14-03-2025.xlsx"));
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Arquivo gravado em %1").arg(path)}));
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_EQ(kinds().mid(0, 4), (QStringList{"Q_Relatorio", "ExcluiClausulaIn", "Q_InsereLegendas", "emissao"}));
    // The spreadsheet needs the legend query as well, though no preview is generated.
    EXPECT_TRUE(kinds().contains(QStringLiteral("Q_Legenda"))) << "the legends read for the sheets";
    EXPECT_EQ(previews, 0);
}

// The PDF and the print job carry the report's title with the line and the day, the user as the
// author and the module as the creator.
TEST_F(R01WindowTest, TheRunNamesTheDocumentAndItsAuthor)
{
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    window->B_Imprime->click();
    const report::ReportSettings& settings = window->reportRun().ppRelatorio().settings();
    EXPECT_EQ(settings.documentName,
              QStringLiteral("R01 - Monitoramento de Recebimento de Animais - Etapa Curral – Bovinos – 14/03/2025"));
    EXPECT_EQ(settings.documentAuthor, host.library().DBXConnection.param(QStringLiteral("User_Name")));
    // If the connection had no user name, the comparison above would hold for two empty texts;
    // this check rules that out.
    EXPECT_FALSE(settings.documentAuthor.isEmpty());
    // The version macro is a string literal that the compiler joins to the prefix, so the expected
    // text follows the build's version.
    EXPECT_EQ(settings.identity.pdfCreator, QStringLiteral("R01 " R01_VERSION));
}

// A file that cannot be written is told in the window's language, after the dialog closed.
TEST_F(R01WindowTest, AFileThatCannotBeWrittenIsToldInPortuguese)
{
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    // The folder "sem pasta" is never created, so writing the file has to fail.
    const QString missing = dir.filePath(QStringLiteral("sem pasta/R01.raf"));
    window->setPrintDialogRunner([&missing](report::PrintDialog& dialog) {
        report::PrintDialogResult choice = dialog.choice();
        choice.destination = report::PrintDestination::ArchiveFile;
        choice.filePath = missing;
        dialog.setChoice(choice);
        return true; // as chosen in code, past the dialog's own check of the folder
    });
    window->B_Imprime->click();
    // The message names both the file and the missing folder. The two-argument arg() fills both
    // places in one pass, so a percent sign in the path is not taken for a placeholder.
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("Não foi possível gravar o arquivo de relatório %1: a pasta %2 "
                                          "não existe.")
                               .arg(missing, dir.filePath(QStringLiteral("sem pasta")))}));
}

// The parameter is a statement kind as statementKind() returns it, and the hook compares it with
// failAt.
class R01WindowFailureTest : public R01WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(R01WindowFailureTest, AFailingStepEndsTheRunWithOneMessageAndTheNextRunWorks)
{
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    // Set after open(), so the show steps run undisturbed and only the click can fail.
    failAt = QString::fromLatin1(GetParam());
    window->B_Visualiza->click();
    // An assertion that stops the test, because front() below needs an element.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("ORA-00942"))) << messages.front().toStdString();
    EXPECT_EQ(kinds().back(), failAt); // nothing after the failing step
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(window->botaoClicado());

    // The second run uses the same window, which shows that the failure left nothing behind that
    // blocks it. One preview in total means that only this run reached it.
    failAt.clear();
    messages.clear();
    window->B_Visualiza->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(previews, 1);
}

// These are the four statements of a run that come before the preview, in the order they run.
INSTANTIATE_TEST_SUITE_P(Steps, R01WindowFailureTest,
                         ::testing::Values("Q_Relatorio", "ExcluiClausulaIn", "Q_InsereLegendas", "emissao"));

TEST_F(R01WindowTest, AnEmptyLineListBindsLineZeroAndGivesOneBlankPage)
{
    // The lines are switched off before the window opens, because showing it is what fills the
    // line box.
    host.admin().execute(QStringLiteral("UPDATE \"DUVRA_PCP.LINHA_PRODUCAO\" SET ATIVA = 0"));
    auto window = open<TF_RMonitoramentoDiarioRastreabilidadeV8>();
    EXPECT_EQ(window->DBLookupComboBoxLinha->count(), 0);
    // With nothing to select the key falls back to 0. The run still goes ahead with that value,
    // matches no receiving and gives the same blank page as a day without any.
    EXPECT_EQ(window->lineKeyValue(), 0);
    window->B_Visualiza->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(first(QStringLiteral("Q_Relatorio")).params.at("ID_LINHA_PRODUCAO"), QStringLiteral("0"));
    EXPECT_EQ(previewPages, 1);
}

} // namespace
