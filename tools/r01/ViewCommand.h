#pragma once

#include <QStringList>

namespace r01tool {

// r01 view FILE.raf
// Opens a saved page archive in the module's preview window, where its pages can be read,
// printed or written to PDF again. Needs a display; a damaged or foreign file is an error
// before any window opens.
class ViewCommand {
public:
    static int run(const QStringList& arguments);
};

} // namespace r01tool
