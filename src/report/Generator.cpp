/*
 * Produces a report's pages on request: generateNextPage() starts a run when none exists and steps
 * it until the document grows, the run ends or a cancel is seen, and generateAll() repeats that.
 * Calling start() again replaces both the document and the run.
 */
#include "report/Generator.h"

#include "report/Report.h"
#include "report/ReportRun.h"

namespace report {

Generator::Generator(Report& report) : report_(report), document_(std::make_shared<Document>()) {}

Generator::~Generator() = default;

void Generator::setProgressCallback(std::function<void(int)> callback)
{
    progress_ = std::move(callback);
}

bool Generator::cancelRequested() const
{
    return cancelled_ || (cancelFlag_ != nullptr && cancelFlag_->load());
}

void Generator::start()
{
    document_ = std::make_shared<Document>(report_.settings().documentName);
    cancelled_ = false;
    Document& document = *document_;
    run_ = std::make_unique<ReportRun>(report_, document, [this, &document] {
        if (progress_)
            progress_(document.pageCount());
    });
    run_->begin();
}

bool Generator::generateNextPage()
{
    if (!run_)
        start();
    const int before = document_->pageCount();
    // A step may add no page, so several can pass before the count changes; the cancel test runs
    // before each one.
    while (document_->pageCount() == before) {
        if (cancelRequested()) {
            // Keeps the cancel even if the outside flag is lowered later; start() resets it.
            cancelled_ = true;
            return false;
        }
        if (!run_->step()) {
            document_->setComplete(true);
            break;
        }
    }
    return document_->pageCount() > before;
}

void Generator::generateAll()
{
    while (generateNextPage()) {
    }
}

bool Generator::isFinished() const
{
    return run_ && run_->isFinished();
}

bool Generator::isCancelled() const
{
    return cancelled_;
}

}  // namespace report
