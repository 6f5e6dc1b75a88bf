/*
 * Turns a CSV of receiving rows into the pages of an R01 layout without a database. The command
 * line is checked first, then the input files, and only then are the output and the row stream
 * opened. Rows flow from the CSV stream, through a wrapper when --user is given, into the layout;
 * the generator pulls the pages from the layout and hands each to the PDF writer. The objects are
 * linked by pointers and references, so their order of declaration in run() matters. Problems
 * leave as UsageError or ToolError, and run() itself returns only 0.
 */
#include "r01/PdfCommand.h"

#include "r01/CommandHelp.h"
#include "r01/InputText.h"
#include "r01/OutputFile.h"
#include "r01/PageOutput.h"
#include "r01/RunOptions.h"
#include "r01/ToolError.h"

#include "report/generation/Generator.h"
#include "report/devices/PdfPageWriter.h"
#include "reports/r01/CsvLegends.h"
#include "reports/r01/CsvRowStream.h"
#include "reports/r01/R01Layout.h"
#include "reports/r01/R01ReceivingStatements.h"
#include "reports/r01/RowsWithUser.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <optional>

namespace r01tool {

namespace {

// Takes exactly the texts "1" and "0"; " 1", "01" or an empty value raise the UsageError.
r01::R01GtaListing parseListing(const QString& text)
{
    if (text == QLatin1String("1"))
        return r01::R01GtaListing::TodaNumeracao;
    if (text == QLatin1String("0"))
        return r01::R01GtaListing::PorFaixa;
    throw UsageError(QStringLiteral("--mode: expected 1 (Toda Numeração) or 0 (Por Faixa), found \"%1\"").arg(text));
}

// Tells a missing option from one given with an empty value, so that each gets its own message.
// The option's first name is used, which makes it --out for -o as well.
QString requiredValue(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    if (!parser.isSet(option))
        throw UsageError(QStringLiteral("expected --%1 %2").arg(option.names().front(), option.valueName()));
    const QString value = parser.value(option);
    if (value.isEmpty())
        throw UsageError(
            QStringLiteral("--%1: expected %2, found an empty value").arg(option.names().front(), option.valueName()));
    return value;
}

// Refuses a file that is missing, unreadable or not text, before any of it is used. Read a
// piece at a time: the rows are read again as the pages are made, never held whole.
void checkTextFile(const QString& fileName, const QCommandLineOption& option)
{
    QFile file(fileName);
    if (!QFileInfo::exists(fileName))
        throw ToolError(QStringLiteral("--%1: the file %2 does not exist").arg(option.names().front(), fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw ToolError(
            QStringLiteral("--%1: cannot read %2: %3").arg(option.names().front(), fileName, file.errorString()));
    // The label passed along, such as "--rows day.csv", names the option and the file for the
    // messages of the check.
    checkInputText(file, QStringLiteral("--%1 %2").arg(option.names().front(), fileName));
    // A read that fails halfway can look like the end of the file, so the error state is asked for
    // once the check has gone through.
    if (file.error() != QFileDevice::NoError)
        throw ToolError(
            QStringLiteral("--%1: cannot read %2: %3").arg(option.names().front(), fileName, file.errorString()));
}

} // namespace

int PdfCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders report R01 (version 8 or 6) from receiving rows in CSV and writes it to a PDF file."));
    parser.addHelpOption();
    const QCommandLineOption versionOption(layoutOptionNames(), QStringLiteral("Layout version: 8 or 6."),
                                           QStringLiteral("8|6"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"),
                                        QStringLiteral("Receiving rows (CSV with a header line); legends after them "
                                                       "are not read from here."),
                                        QStringLiteral("FILE.csv"));
    const QCommandLineOption outOption = PageOutput::option(QStringLiteral("FILE.pdf|-"));
    const QCommandLineOption quiet = quietOption();
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("User printed in the footers."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption emissionOption(QStringLiteral("emission"),
                                            QStringLiteral("Print the emission date and time in the footers."));
    const QCommandLineOption legendsOption(
        QStringLiteral("legends"),
        QStringLiteral("Legends as `r01 rows --legends` prints them: a line \"# Habilitações\" with its CSV rows, a "
                       "line \"# Motivos de Desclassificação\" with its CSV rows."),
        QStringLiteral("FILE.csv"));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
                                        QStringLiteral("GTA listing: 1 Toda Numeração, 0 Por Faixa (default: 1 in "
                                                       "version 8, 0 in version 6)."),
                                        QStringLiteral("0|1"));
    parser.addOptions(
        {versionOption, rowsOption, outOption, userOption, emissionOption, legendsOption, modeOption, quiet});
    // parse() only reports a failure, whereas process() would print the message and end the
    // program itself; this way a mistake becomes a UsageError like the others.
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    // Help is answered before the required options are looked at, so --help works without
    // --layout, --rows and --out.
    if (helpRequested(parser)) {
        std::fputs(commandHelpText(parser, arguments).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));
    const r01::R01Version version = parseVersion(requiredValue(parser, versionOption));
    const QString rowsFile = requiredValue(parser, rowsOption);
    const QString outFile = requiredValue(parser, outOption);
    // Only the part after the last dot counts, in either case: "day.PDF" passes, while
    // "day.pdf.txt" has the suffix "txt" and is refused.
    if (outFile != QLatin1String("-") && QFileInfo(outFile).suffix().toLower() != QLatin1String("pdf"))
        throw UsageError(QStringLiteral("--out: expected a file name ending in .pdf or -, found \"%1\"").arg(outFile));
    // Stays empty without --mode, and the layout then keeps the listing it chose for its version.
    std::optional<r01::R01GtaListing> mode;
    if (parser.isSet(modeOption))
        mode = parseListing(parser.value(modeOption));
    if (parser.isSet(userOption) && parser.value(userOption).isEmpty())
        throw UsageError(QStringLiteral("--user: expected NAME, found an empty value"));
    // instance() may be a plain QCoreApplication or null; the cast gives null for both, and the
    // run stops before any font is touched.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw ToolError(QStringLiteral("the pdf command measures fonts and needs a GUI application object"));

    checkTextFile(rowsFile, rowsOption);
    // Empty when --legends is not given; refuseOutputOverInput() skips empty names, so it can be
    // passed on below without a test.
    const QString legendsFile = parser.value(legendsOption);
    if (parser.isSet(legendsOption))
        checkTextFile(legendsFile, legendsOption);
    // Built after the inputs have passed their checks, so a wrong input file is reported before a
    // temporary folder is made for "-".
    const PageOutput output(outFile);
    if (!output.toStandardOutput())
        refuseOutputOverInput(outFile, {rowsFile, legendsFile});
    // The rows are read as the pages are made: a bad row found on the way fails the run, and
    // the PDF writer leaves an earlier file of that name as it was.
    const std::unique_ptr<r01::CsvRowStream> rows = r01::CsvRowStream::openRowsBeforeLegends(
        rowsFile, r01::CsvRows::r01Types(), r01::R01ReceivingStatements::columnNames(version));
    r01::CsvLegends legends =
        parser.isSet(legendsOption) ? r01::CsvLegends::fromFile(legendsFile) : r01::CsvLegends::empty();
    // Lives at function level because receiving may point into it. Being declared before the
    // layout, it and the row stream are destroyed after the layout that was built on them.
    std::optional<r01::RowsWithUser> userRows;
    report::Pipeline* receiving = rows.get();
    // The wrapper takes the place of the plain stream and reads from it, so both stay in use: CSV
    // rows go in, and the layout sees them with the given user.
    if (parser.isSet(userOption))
        receiving = &userRows.emplace(*rows, parser.value(userOption));

    r01::R01Layout layout(version, *receiving, legends.habilitacoes(), legends.motivos());
    if (mode)
        layout.setGtaListing(*mode);
    // Called in every run, so leaving out --emission switches the date off instead of keeping a
    // default of the layout.
    layout.setImprimiDataEmissao(parser.isSet(emissionOption));
    report::Generator generator(layout.ppRelatorio());
    // Each page goes to the PDF as it is made, so a long report needs the memory of one page.
    const report::ReportSettings& settings = layout.ppRelatorio().settings();
    // The path is the --out file itself, or the scratch file when the output is "-"; the writer
    // needs no knowledge of which.
    report::PdfPageWriter pdf(output.writerPath(), settings.documentName, settings.identity);
    // The generator gets a bare pointer, so the writer must stay alive until generateAll() has
    // returned.
    generator.setPageSink(&pdf);
    generator.generateAll();
    // The file must be complete before deliver() copies it. An exception from generateAll() skips
    // both calls, and so nothing reaches standard output.
    pdf.finish();
    output.deliver();
    // Only the last part of the path is printed: "out/day.pdf" with three pages gives "day.pdf: 3
    // page(s)". The page count is read after the generation that produces it.
    output.printSummary(QFileInfo(outFile).fileName(), generator.pageCount(), parser.isSet(quiet));
    return 0;
}

} // namespace r01tool
