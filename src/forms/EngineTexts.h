#pragma once

#include "report/widgets/PrintDialogTexts.h"
#include "report/widgets/ViewerStatusTexts.h"

namespace forms {

// The report engine's texts in the framework's language. The engine speaks English unless it is
// told otherwise; every window of the framework (and every report window) that shows the
// engine's viewer or print dialog gives it these.
report::ViewerStatusTexts viewerStatusTexts();
report::PrintDialogTexts printDialogTexts();

}  // namespace forms
