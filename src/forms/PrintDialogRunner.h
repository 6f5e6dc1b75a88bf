#pragma once

#include <functional>

namespace report {
class PrintDialog;
}

namespace forms {

// How a window shows the engine's print dialog (the type of report::PrintDialog::Runner), named
// here so that the windows' headers need not include the engine's widgets.
using PrintDialogRunner = std::function<bool(report::PrintDialog&)>;

} // namespace forms
