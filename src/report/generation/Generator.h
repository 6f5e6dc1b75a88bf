#pragma once

#include "report/document/Document.h"
#include "report/document/PageSink.h"

#include <atomic>
#include <functional>
#include <memory>

namespace report {

class Report;
class ReportRun;

// Turns a report and its rows into pages. Generation can run all at once or a page at a time,
// so a viewer shows the first page at once and asks for more as it needs them:
//
//     Generator generator(report);
//     generator.start();                   // report event, pipeline at its first row
//     while (generator.generateNextPage()) // one more page in document()
//         ...
//
// Events of the report and its bands run during generation, on the calling thread. A progress
// callback hears of every finished page; a cancel flag (or cancel()) stops generation between
// rows, leaving the pages made so far in an incomplete document. Errors throw ReportError.
//
// A device can take the pages instead of the document, so a long report is written with the
// memory of one page rather than all of them:
//
//     PdfPageWriter pdf(fileName, report.settings().documentName);
//     generator.setPageSink(&pdf);         // pages go to the PDF; document() stays empty
//     generator.generateAll();
//     pdf.finish();
class Generator : private PageSink {
public:
    explicit Generator(Report& report);
    ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    void setProgressCallback(std::function<void(int pagesDone)> callback);
    void setCancelFlag(const std::atomic<bool>* flag) { cancelFlag_ = flag; }
    void cancel() { cancelled_ = true; }

    // Starts a new generation into a new document; a previous document stays with its holders.
    void start();
    // Generates until the document holds one more page or the report has ended. Returns false
    // when no page was added (finished or cancelled). Starts the generation when needed.
    bool generateNextPage();
    // Generates every remaining page.
    void generateAll();

    bool isFinished() const;
    bool isCancelled() const;

    // The pages so far; shared so a viewer or device may keep them after the generator is gone.
    std::shared_ptr<Document> document() const { return document_; }
    // Sends each page finished from now on to `sink` instead of the document (nullptr: back to
    // the document). The sink must outlive the pages it is sent.
    void setPageSink(PageSink* sink) { sink_ = sink; }
    // Pages made by this generation, wherever they went.
    int pageCount() const { return pagesMade_; }

private:
    void addPage(Page page) override;
    bool cancelRequested() const;

    Report& report_;
    std::shared_ptr<Document> document_;
    std::unique_ptr<ReportRun> run_;
    PageSink* sink_ = nullptr;
    int pagesMade_ = 0;
    std::function<void(int)> progress_;
    const std::atomic<bool>* cancelFlag_ = nullptr;
    bool cancelled_ = false;
};

} // namespace report
