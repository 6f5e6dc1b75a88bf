#pragma once

#include "report/model/ReportSettings.h"
#include "report/widgets/PrintDialogResult.h"

#include <QString>

namespace report {

// Where the print dialog offers to write a report's PDF or archive, and what becomes of a name
// the user types or picks there.
//
// The offered file is named after the report (ReportSettings::suggestedFileName, else the name
// of the settings' file for that kind; a spreadsheet takes the PDF's name) and lies in a folder
// that exists: the last folder a file was printed to while this library is loaded, else the
// folder of the settings' file, else the user's documents folder, else the home folder.
class PrintFileLocation {
public:
    static QString offered(const ReportSettings& settings, PrintDestination destination);

    // What the file a user named will be: a relative name inside `folder`, and the suffix of the
    // destination (".pdf", ".raf", ".xlsx") added to a name that has none. A name has a suffix
    // when it ends in a dot and one to five characters holding a letter ("a.txt", not
    // "30.05.2025").
    // A folder (an existing one, or a path ending in a separator) and an existing device or pipe
    // stay as they are.
    static QString completed(const QString& typed, const QString& folder, PrintDestination destination);

    // The folder of `filePath` becomes the one offered next, for every report of the process.
    static void remember(const QString& filePath);
    // Forgets the remembered folder (tests start from the defaults).
    static void forget();

    // `name` without what a file name may not hold on Windows or Linux (\ / : * ? " < > |, control
    // characters), each run of them one "-", and without blanks and dots at its ends.
    static QString safeFileName(const QString& name);

    static QString suffix(PrintDestination destination);
};

} // namespace report
