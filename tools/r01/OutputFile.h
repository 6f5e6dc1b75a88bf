#pragma once

#include <QString>
#include <QStringList>

namespace r01tool {

// Refuses an --out file that would replace one of the command's own inputs (the same file
// under any name: a link, "./", "..") with a UsageError naming both.
void refuseOutputOverInput(const QString& outFile, const QStringList& inputs);

} // namespace r01tool
