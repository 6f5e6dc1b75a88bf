/*
 * Wires the row loop to the page composer and drives both to the end. Members are built in
 * declaration order and later ones take references to earlier ones, so that order matters. The
 * last page is closed only after the loop has nothing left to print.
 */
#include "report/generation/ReportRun.h"

#include "report/model/Report.h"

#include <QDateTime>

namespace report {

ReportRun::ReportRun(Report& report, PageSink& pages, std::function<void()> pageFinished)
    : report_(report)
    , renderer_(measurer_, QDateTime::currentDateTime())
    , totals_(report)
    , composer_(report, renderer_, totals_, pages)
    , loop_(report, renderer_, composer_, totals_)
{
    composer_.setPageFinishedCallback(std::move(pageFinished));
    loop_.setPageNumberSource([this] { return composer_.currentPageNumber(); });
}

void ReportRun::begin()
{
    loop_.begin();
}

bool ReportRun::step()
{
    if (finished_)
        return false;
    if (loop_.step())
        return true;
    // Without rows, a setting other than BlankPage produces no page at all.
    if (loop_.hasRows())
        composer_.finish();
    else if (report_.settings().noData == NoDataBehavior::BlankPage)
        composer_.blankPage();
    finished_ = true;
    return false;
}

} // namespace report
