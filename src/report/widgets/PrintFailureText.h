#pragma once

#include "report/devices/FileWriteError.h"
#include "report/widgets/PrintDialogTexts.h"

namespace report {

// What the user reads when a PDF or archive could not be written: the file and its cause in the
// texts' words, the system's own words only for a cause the texts do not name.
QString fileWriteFailureText(const FileWriteError& error, const PrintDialogTexts& texts);

} // namespace report
