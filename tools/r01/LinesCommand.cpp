/*
 * Prints the production lines from the host database, one per line of text. The short run hands
 * the other one to the standard output helper; that one parses the options, opens the line list
 * through the report's own data object and writes each line as UTF-8.
 */
#include "r01/LinesCommand.h"

#include "r01/CommandHelp.h"
#include "r01/ProductionLines.h"
#include "r01/SettingsOption.h"
#include "r01/StandardOutputDevice.h"
#include "r01/ToolError.h"

#include "data/U_Global_Library.h"
#include "hostdb/host/HostDb.h"
#include "reports/r01/R01ReportData.h"

#include <QCommandLineParser>

namespace r01tool {

int LinesCommand::run(const QStringList& arguments)
{
    // The helper's parameter type selects the overload that takes a device.
    return runOnStandardOutput(arguments, &LinesCommand::run);
}

int LinesCommand::run(const QStringList& arguments, QIODevice& out)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the production lines report R01 offers, as the report window lists them: the id --line takes, "
        "the line's company and its description."));
    parser.addHelpOption();
    const QCommandLineOption settings = settingsOption();
    parser.addOption(settings);
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    if (helpRequested(parser)) {
        // Goes to the given device as well, so a caller that captures the output also gets the
        // help.
        out.write(commandHelpText(parser, arguments).toUtf8());
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));

    // Registered before the library is built from the settings, so the driver is known when a
    // connection needs it.
    hostdb::registerDriver();
    TGlobal_Library library(commandSettings(parser, settings));
    // Both versions list the lines with the same statement.
    r01::R01ReportData data(library, r01::R01Version::V8);
    data.openLineList();
    // Needs the query opened just above. An error in opening or reading comes before the first
    // line is written.
    const ProductionLines lines = ProductionLines::read(data.Q_LinhaProducao);
    for (const ProductionLines::Line& line : lines.lines())
        out.write((ProductionLines::describe(line) + QLatin1Char('\n')).toUtf8());
    return 0;
}

} // namespace r01tool
