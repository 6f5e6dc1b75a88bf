#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace r01tool {

// Whether the command was asked for its help: -h, --help or --help-all (the parser's help
// option adds all three; the command has no Qt options of its own, so both print the same).
bool helpRequested(const QCommandLineParser& parser);

// The parser's help text, its usage line naming the command as typed ("r01 report", the first
// of `arguments`) instead of the program's path.
QString commandHelpText(const QCommandLineParser& parser, const QStringList& arguments);

} // namespace r01tool
