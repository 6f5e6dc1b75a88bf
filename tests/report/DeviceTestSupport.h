#pragma once

#include "report/Document.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace report::test {

// Three generated pages (rows "row 1" to "row 60", page numbers in the footer, a 20 x 10
// picture in every page header, a framed and ruled detail).
std::shared_ptr<Document> threePageDocument();

// Page texts of a PDF through pdftotext, one entry per page; empty when pdftotext is absent.
bool hasPdfToText();
QStringList pdfPages(const QString& fileName);
// The Title field pdfinfo reports; empty when pdfinfo is absent.
QString pdfTitle(const QString& fileName);

}  // namespace report::test
