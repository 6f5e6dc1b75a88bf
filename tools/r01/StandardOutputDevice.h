#pragma once

#include <QStringList>

class QIODevice;

namespace r01tool {

// Runs a command that prints to a device with standard output as that device, flushed after.
int runOnStandardOutput(const QStringList& arguments, int (*run)(const QStringList&, QIODevice&));

} // namespace r01tool
