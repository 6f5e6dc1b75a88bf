#include "r01/CommandHelp.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace r01tool {

bool helpRequested(const QCommandLineParser& parser)
{
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
}

QString commandHelpText(const QCommandLineParser& parser, const QStringList& arguments)
{
    QString text = parser.helpText();
    // Qt names the program by the path it was started with, which is a build folder's.
    const QString program = QCoreApplication::arguments().value(0);
    const QString usage = QStringLiteral("Usage: ");
    if (!program.isEmpty() && !arguments.isEmpty() && text.startsWith(usage + program))
        text.replace(usage.size(), program.size(), arguments.front());
    return text;
}

} // namespace r01tool
