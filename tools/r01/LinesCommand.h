#pragma once

#include <QStringList>

class QIODevice;

namespace r01tool {

// r01 lines [--settings FILE]
// Prints the production lines of the report window's line list, one a line: the id --line
// takes, its company and its description ("10  company 1  Bovinos").
class LinesCommand {
public:
    static int run(const QStringList& arguments);
    // The same, printing to `out` instead of standard output.
    static int run(const QStringList& arguments, QIODevice& out);
};

} // namespace r01tool
