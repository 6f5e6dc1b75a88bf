#include "r01/ReportCommand.h"

#include "r01/OutputFile.h"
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
};

OutputKind outputKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return OutputKind::Pdf;
    if (suffix == QLatin1String("raf"))
        return OutputKind::Archive;
    if (suffix == QLatin1String("xlsx"))
        return OutputKind::Spreadsheet;
    throw UsageError(
        QStringLiteral("--out: expected a file name ending in .pdf, .raf or .xlsx, found \"%1\"").arg(path));
}

// The window's default mode when none is given: every number in version 8, by range in 6.
double defaultMode(r01::R01Version version)
{
    return version == r01::R01Version::V8 ? 1 : 0;
}

std::optional<Options> parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs report R01 for one production line and slaughter date as the report window does and writes its "
        "pages to a PDF file or a page archive."));
    parser.addHelpOption();
    const RunSelectionOptions selection;
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("GTA listing mode: 1 every number, 0 by range (default: the "
                                                 "window's, 1 in version 8 and 0 in version 6)."),
                                  QStringLiteral("0|1"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PDF file, page archive or spreadsheet to write."),
                                 QStringLiteral("FILE.pdf|FILE.raf|FILE.xlsx"));
    selection.addTo(parser);
    parser.addOptions({mode, out});
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));

    Options options;
    options.selection = selection.read(parser);
    options.selection.run.p_listar_gta_serie =
        parser.isSet(mode) ? parseMode(parser.value(mode)) : defaultMode(options.selection.version);
    options.outPath = requiredOption(parser, out);
    options.output = outputKindOf(options.outPath);
    return options;
}

// The line's company, read from the line list as the window reads it for the selected line.
double companyOfLine(dac::Query& lines, double line)
{
    QStringList known;
    for (lines.first(); !lines.eof(); lines.next()) {
        const double id = lines.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asDouble();
        if (id == line)
            return lines.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asDouble();
        known.append(lines.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asString());
    }
    throw ToolError(QStringLiteral("--line: production line %1 is not in the line list (lines: %2)")
                        .arg(line)
                        .arg(known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral(", "))));
}

void reportProgress(int pages)
{
    std::fprintf(stderr, "\rpage %d", pages);
    std::fflush(stderr);
}

} // namespace

int ReportCommand::run(const QStringList& arguments)
{
    const std::optional<Options> options = parseOptions(arguments);
    if (!options)
        return 0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw ToolError(QStringLiteral("the report command measures fonts and needs a GUI application object"));
    const r01::DeploymentSettings settings = r01::DeploymentSettings::fromFile(options->selection.settingsPath);
    if (!settings.problem().isEmpty())
        throw ToolError(settings.problem());
    refuseOutputOverInput(options->outPath, {options->selection.settingsPath, settings.database()});

    hostdb::registerDriver();
    TGlobal_Library library(settings);
    r01::R01ReportRun run(library, options->selection.version);
    // The pages take the rows as the database gives them: memory does not grow with the day.
    run.data().Q_Relatorio.setForwardOnly(true);
    run.data().openLineList();
    const double company = companyOfLine(run.data().Q_LinhaProducao, options->selection.run.ID_LINHA_PRODUCAO);
    // The host would have made its company current; the logo and the packages read it.
    library.SetEmpresa(company);
    run.prepare(options->selection.run, company);
    // The line list still stands on the line companyOfLine found.
    run.nameDocuments(run.data().Q_LinhaProducao.fieldByName(QStringLiteral("DESCRICAO")).asString());
    if (options->output == OutputKind::Spreadsheet) {
        run.writeSpreadsheet(options->outPath);
        std::fprintf(stdout, "%s: written\n", options->outPath.toLocal8Bit().constData());
        return 0;
    }

    report::Generator generator(run.ppRelatorio());
    const bool showProgress = isatty(STDERR_FILENO) != 0;
    if (showProgress)
        generator.setProgressCallback(&reportProgress);
    // Each page goes to the file as it is made, so a long report needs the memory of one page.
    const report::ReportSettings& layout = run.ppRelatorio().settings();
    std::unique_ptr<report::PdfPageWriter> pdf;
    std::unique_ptr<report::PageArchiveWriter> archive;
    if (options->output == OutputKind::Pdf) {
        pdf = std::make_unique<report::PdfPageWriter>(options->outPath, layout.documentName, layout.identity,
                                                     layout.documentAuthor);
        generator.setPageSink(pdf.get());
    } else {
        archive = std::make_unique<report::PageArchiveWriter>(options->outPath, layout.documentName, layout.identity);
        generator.setPageSink(archive.get());
    }
    generator.generateAll();
    if (showProgress)
        std::fputc('\n', stderr);
    if (pdf)
        pdf->finish();
    else
        archive->finish();
    std::fprintf(stdout, "%s: %d page(s)\n", options->outPath.toLocal8Bit().constData(), generator.pageCount());
    return 0;
}

} // namespace r01tool
