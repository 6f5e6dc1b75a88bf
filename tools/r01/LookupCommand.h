#pragma once

#include <QStringList>

namespace r01tool {

// r01 lookup --settings FILE [--multi] [--result N] [--field N] [--operator N] [--order NAME] SQL
// Connects through the data module as the library does and opens a lookup dialog on the
// statement in its searching style: the single one, or with --multi the multi-select one (the
// statement's first column is then the tick column SEL). Prints the chosen value(s), one per
// line; exit code 1 when the dialog is cancelled. Needs a display.
class LookupCommand {
public:
    static int run(const QStringList& arguments);

    // Whether a window can be shown at all; without one QApplication would abort.
    static bool displayAvailable();
};

} // namespace r01tool
