/*
 * Steps a ReportRun and receives its finished pages through addPage(), which counts them and
 * passes them to the sink or the document. generateNextPage() watches that count to learn whether
 * a step yielded a page.
 */
#include "report/generation/Generator.h"

#include "report/model/Report.h"
#include "report/generation/ReportRun.h"

namespace report {

Generator::Generator(Report& report) : report_(report), document_(std::make_shared<Document>())
{}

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
    document_->setAuthor(report_.settings().documentAuthor);
    cancelled_ = false;
    pagesMade_ = 0;
    PageSink& pages = *this;
    run_ = std::make_unique<ReportRun>(report_, pages, [this] {
        if (progress_)
            progress_(pagesMade_);
    });
    run_->begin();
}

bool Generator::generateNextPage()
{
    if (!run_)
        start();
    const int before = pagesMade_;
    // A step may add no page, so stepping goes on until the count moves; cancellation is checked
    // before each step.
    while (pagesMade_ == before) {
        if (cancelRequested()) {
            // Latches the request, so clearing the flag later does not resume this run.
            cancelled_ = true;
            return false;
        }
        if (!run_->step()) {
            document_->setComplete(true);
            break;
        }
    }
    // Still true when the step that ended the run also added a page.
    return pagesMade_ > before;
}

void Generator::addPage(Page page)
{
    ++pagesMade_;
    if (sink_ != nullptr)
        sink_->addPage(std::move(page));
    else
        document_->addPage(std::move(page));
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

} // namespace report
