#pragma once

#include "report/document/Document.h"
#include "report/pipeline/MemoryPipeline.h"
#include "report/model/Report.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace report::test {

// The devices' report: rows "row 1" to "row <rowCount>", 24 to a page, page numbers in the
// footer, a 20 x 10 picture in every page header, a framed and ruled detail.
class DeviceTestReport {
public:
    explicit DeviceTestReport(int rowCount);
    DeviceTestReport(const DeviceTestReport&) = delete;
    DeviceTestReport& operator=(const DeviceTestReport&) = delete;

    MemoryPipeline rows;
    Report report;
};

// Three generated pages (rows "row 1" to "row 60", page numbers in the footer, a 20 x 10
// picture in every page header, a framed and ruled detail).
std::shared_ptr<Document> threePageDocument();

// Page texts of a PDF through pdftotext, one entry per page; empty when pdftotext is absent.
bool hasPdfToText();
QStringList pdfPages(const QString& fileName);
// The Title field pdfinfo reports; empty when pdfinfo is absent.
QString pdfTitle(const QString& fileName);

}  // namespace report::test
