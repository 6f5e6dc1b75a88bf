#pragma once

#include "report/widgets/PrintDialogTexts.h"
#include "report/widgets/ViewerStatusTexts.h"

namespace forms {

// The report engine's texts in the framework's language. The engine speaks English unless it is
// told otherwise; every window of the framework (and every report window) that shows the
// engine's viewer or print dialog gives it these.
report::ViewerStatusTexts viewerStatusTexts();
report::PrintDialogTexts printDialogTexts();
// Where a report printed to a file went, as the preview's status line says it ("Arquivo gravado
// em <file>"), for a window that has no status line of its own.
QString fileWrittenMessage(const QString& filePath);

} // namespace forms
