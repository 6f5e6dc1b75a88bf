#pragma once

#include "report/document/Document.h"
#include "report/pipeline/MemoryPipeline.h"
#include "report/model/Report.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// Every page of the report, generated into a document.
std::shared_ptr<Document> generateAll(Report& report);

// Three generated pages (rows "row 1" to "row 60", page numbers in the footer, a 20 x 10
// picture in every page header, a framed and ruled detail).
std::shared_ptr<Document> threePageDocument();

// Page texts of a PDF through pdftotext, one entry per page; empty when pdftotext is absent.
bool hasPdfToText();
QStringList pdfPages(const QString& fileName);
// The number in each page's footer (its last line), in page order.
QStringList footerNumbers(const QStringList& pages);
// A field of the document information pdfinfo reports ("Title", "Creator"); empty when
// pdfinfo is absent.
QString pdfInfo(const QString& fileName, const QString& field);

// Tests that write the three-page document and read it back through pdftotext, each with a
// temporary folder; skipped where pdftotext is not installed.
class ThreePagePdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { document = threePageDocument(); }
    static void TearDownTestSuite() { document.reset(); }

    void SetUp() override
    {
        if (!hasPdfToText())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    static inline std::shared_ptr<Document> document;
    QTemporaryDir dir;
};

} // namespace report::test
