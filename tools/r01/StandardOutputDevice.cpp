/*
 * Lets a command written for a QIODevice print to standard output.
 */
#include "r01/StandardOutputDevice.h"

#include "r01/ToolError.h"

#include <QFile>

#include <cstdio>

namespace r01tool {

int runOnStandardOutput(const QStringList& arguments, int (*run)(const QStringList&, QIODevice&))
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw ToolError(QStringLiteral("cannot write to standard output"));
    const int result = run(arguments, out);
    // Reached only when the command returns; its exceptions pass straight through.
    out.flush();
    return result;
}

} // namespace r01tool
