/*
 * Compares canonical paths, so a command stops before it opens its output over a file it still has
 * to read.
 */
#include "r01/OutputFile.h"

#include "r01/ToolError.h"

#include <QFileInfo>

namespace r01tool {

void refuseOutputOverInput(const QString& outFile, const QStringList& inputs)
{
    const QFileInfo out(outFile);
    if (!out.exists())
        return;
    const QString target = out.canonicalFilePath();
    for (const QString& input : inputs) {
        // A missing input has an empty canonical path, which cannot equal that of the existing
        // output.
        if (!input.isEmpty() && QFileInfo(input).canonicalFilePath() == target) {
            throw UsageError(QStringLiteral("--out: \"%1\" is the input file \"%2\"; write the report to a file "
                                            "of its own")
                                 .arg(outFile, input));
        }
    }
}

} // namespace r01tool
