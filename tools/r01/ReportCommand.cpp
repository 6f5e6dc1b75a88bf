/*
 * Runs R01 for one line and date against the database and writes the result in the form the --out
 * name asks for. parseOptions() settles the whole command line before the application object, the
 * output and the connection are dealt with. The run is then prepared for the line's company, and
 * control splits: a spreadsheet is written straight from the run, while a PDF or an archive gets
 * its pages from the generator through a page sink. The sink must be finished before the output is
 * delivered and the summary printed.
 */
#include "r01/ReportCommand.h"

#include "r01/CommandHelp.h"
#include "r01/CsvWriter.h"
#include "r01/OutputFile.h"
#include "r01/PageOutput.h"
#include "r01/ProductionLines.h"
#include "r01/RunOptions.h"
#include "r01/ToolError.h"

#include "dac/Query.h"
#include "data/DeploymentSettings.h"
#include "data/U_Global_Library.h"
#include "hostdb/host/HostDb.h"
#include "report/generation/Generator.h"
#include "report/devices/PageArchiveWriter.h"
#include "report/devices/PdfPageWriter.h"
#include "reports/r01/R01ReportRun.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <optional>

#include <unistd.h>

namespace r01tool {

namespace {

enum class OutputKind { Pdf, Archive, Spreadsheet };

struct Options {
    RunSelection selection;
    QString outPath;
    OutputKind output = OutputKind::Pdf;
    bool quiet = false;
};

// The ending alone chooses the form, in either case: "day.RAF" is an archive. An unknown or
// missing ending raises the UsageError, so there is no default form for a named file.
OutputKind outputKindOf(const QString& path)
{
    // Standard output takes a PDF.
    if (path == QLatin1String("-"))
        return OutputKind::Pdf;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return OutputKind::Pdf;
    if (suffix == QLatin1String("raf"))
        return OutputKind::Archive;
    if (suffix == QLatin1String("xlsx"))
        return OutputKind::Spreadsheet;
    throw UsageError(
        QStringLiteral("--out: expected a file name ending in .pdf, .raf or .xlsx, or -, found \"%1\"").arg(path));
}

// Returns nothing when the help text was printed, which run() takes as a finished run with exit
// code 0; mistakes come out as UsageError.
std::optional<Options> parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs report R01 for one production line and slaughter date as the report window does and writes its "
        "pages to a PDF file or a page archive, or its rows to a spreadsheet."));
    parser.addHelpOption();
    const RunSelectionOptions selection;
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("GTA listing mode: 1 every number, 0 by range (default: the "
                                                 "window's, 1 in version 8 and 0 in version 6)."),
                                  QStringLiteral("0|1"));
    const QCommandLineOption out = PageOutput::option(QStringLiteral("FILE.pdf|FILE.raf|FILE.xlsx|-"));
    const QCommandLineOption quiet = quietOption();
    selection.addTo(parser);
    parser.addOptions({mode, out, quiet});
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    if (helpRequested(parser)) {
        std::fputs(commandHelpText(parser, arguments).toLocal8Bit().constData(), stdout);
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));

    Options options;
    options.selection = selection.read(parser);
    // The selection must be read before this, because the default mode depends on the layout
    // version.
    options.selection.run.p_listar_gta_serie = modeOption(parser, mode, options.selection.version);
    options.outPath = requiredOption(parser, out);
    options.output = outputKindOf(options.outPath);
    options.quiet = parser.isSet(quiet);
    // Read last, so a wrong --mode or --out is reported before the settings are dealt with.
    options.selection.settings = selection.readSettings(parser);
    return options;
}

void reportProgress(int pages)
{
    // The carriage return puts each count over the one before. No line end is written here; run()
    // adds it once after the last page.
    std::fprintf(stderr, "\rpage %d", pages);
    std::fflush(stderr);
}

// The page is what the report makes of no rows (one blank page); the line says why, on standard
// error, so a job's log shows it whatever --quiet says.
void warnNoReceivings(const r01::R01RunParameters& run)
{
    std::fprintf(stderr,
                 "r01 report: warning: production line %s had no receivings on %s; the report is one blank "
                 "page\n",
                 CsvWriter::formatNumber(run.ID_LINHA_PRODUCAO).toLocal8Bit().constData(),
                 run.DATA_ABATE.toString(QStringLiteral("dd/MM/yyyy")).toLocal8Bit().constData());
}

} // namespace

int ReportCommand::run(const QStringList& arguments)
{
    const std::optional<Options> options = parseOptions(arguments);
    if (!options)
        return 0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw ToolError(QStringLiteral("the report command measures fonts and needs a GUI application object"));
    const data::DeploymentSettings& settings = options->selection.settings;
    // Made before the database is opened, so "--out -" on a terminal is refused without a
    // connection.
    const PageOutput output(options->outPath);
    // The settings file and the database file count as inputs here, and the report must not
    // replace either.
    if (!output.toStandardOutput())
        refuseOutputOverInput(options->outPath, {settings.filePath(), settings.database()});

    // Registration comes first, before the library object that connects through the data module is
    // built.
    hostdb::registerDriver();
    TGlobal_Library library(settings);
    r01::R01ReportRun run(library, options->selection.version);
    // The pages take the rows as the database gives them: memory does not grow with the day.
    run.data().Q_Relatorio.setForwardOnly(true);
    run.data().openLineList();
    const ProductionLines lines = ProductionLines::read(run.data().Q_LinhaProducao);
    // Refers into lines, which therefore has to stay alive as long as the company and the
    // description are used below. An id that is not in the list ends the run here, before the
    // receiving query.
    const ProductionLines::Line& line = lines.lineOf(options->selection.run.ID_LINHA_PRODUCAO);
    // The host would have made its company current; the logo and the packages read it.
    library.SetEmpresa(line.company);
    run.prepare(options->selection.run, line.company);
    // Can be asked only after prepare(). An empty day is a warning and not an error: the output is
    // still written and the exit code stays 0.
    if (!run.hasReceivings())
        warnNoReceivings(options->selection.run);
    run.nameDocuments(line.description);
    // This branch needs neither generator nor page sink. There is also nothing to deliver, since
    // "-" means PDF and a spreadsheet always has a file name.
    if (options->output == OutputKind::Spreadsheet) {
        run.writeSpreadsheet(options->outPath);
        if (!options->quiet)
            std::fprintf(stdout, "%s: written\n", options->outPath.toLocal8Bit().constData());
        return 0;
    }

    report::Generator generator(run.ppRelatorio());
    // Tests standard error and not standard output, so progress still shows with "--out - >
    // day.pdf", and a log file gets no carriage returns.
    const bool showProgress = !options->quiet && isatty(STDERR_FILENO) != 0;
    if (showProgress)
        generator.setProgressCallback(&reportProgress);
    // Each page goes to the file as it is made, so a long report needs the memory of one page.
    const report::ReportSettings& layout = run.ppRelatorio().settings();
    // Exactly one of the two gets an object. Both are declared outside the branches because the
    // generator keeps only a bare pointer to its sink while it makes the pages.
    std::unique_ptr<report::PdfPageWriter> pdf;
    std::unique_ptr<report::PageArchiveWriter> archive;
    if (options->output == OutputKind::Pdf) {
        pdf = std::make_unique<report::PdfPageWriter>(output.writerPath(), layout.documentName, layout.identity,
                                                      layout.documentAuthor);
        generator.setPageSink(pdf.get());
    } else {
        // Takes the --out path directly: an archive cannot go to standard output, so writerPath()
        // would give the same name.
        archive = std::make_unique<report::PageArchiveWriter>(options->outPath, layout.documentName, layout.identity);
        generator.setPageSink(archive.get());
    }
    generator.generateAll();
    // Ends the progress line, so that the summary or a message does not land behind the last page
    // number.
    if (showProgress)
        std::fputc('\n', stderr);
    if (pdf)
        pdf->finish();
    else
        archive->finish();
    // Does nothing for a named file, so it needs no test for the kind of output.
    output.deliver();
    output.printSummary(options->outPath, generator.pageCount(), options->quiet);
    return 0;
}

} // namespace r01tool
