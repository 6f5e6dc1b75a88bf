#pragma once

#include "report/model/OutputIdentity.h"

#include <QString>

namespace report {

class Document;

// Writes a document's pages to a PDF file through QPdfWriter: fonts embedded as subsets, the
// document's title and author as the PDF's, the identity's creator as its creator, each page in its own
// size and orientation. The file appears only when it was written completely; an existing file
// is left untouched on failure.
// PdfPageWriter writes the same file a page at a time, as the pages are generated.
class PdfDevice {
public:
    // Throws FileWriteError when the document has no pages or the file cannot be written.
    static void write(const Document& document, const QString& fileName, const OutputIdentity& identity = {});
};

} // namespace report
