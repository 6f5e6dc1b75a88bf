/*
 * Checks that the command line names one existing file and shows it in the preview window.
 */
#include "r01/ViewCommand.h"

#include "r01/CommandHelp.h"
#include "r01/ToolError.h"

#include "forms/U_Preview7.h"
#include "report/model/ReportError.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace r01tool {

int ViewCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Open a page archive (.raf) in the preview window."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the page archive"));
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    // Help is answered before the file count is checked, so it needs no FILE.
    if (helpRequested(parser)) {
        std::fputs(commandHelpText(parser, arguments).toLocal8Bit().constData(), stdout);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        throw UsageError(QStringLiteral("expected one page archive, found %1 arguments").arg(files.size()));
    // Checked here so that a missing path and a folder get different messages, before the preview
    // is created.
    const QFileInfo file(files.front());
    if (!file.isFile())
        throw ToolError(QStringLiteral("%1: %2").arg(
            files.front(), file.exists() ? QStringLiteral("not a file") : QStringLiteral("no such file")));
    TCF_Preview7 preview;
    // A ReportError from the archive becomes a ToolError with the same message, which main prints
    // as one line with exit code 1.
    try {
        preview.ExecuteArchive(file.filePath());
    } catch (const report::ReportError& error) {
        throw ToolError(error.message());
    }
    return 0;
}

} // namespace r01tool
