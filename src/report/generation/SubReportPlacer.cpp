/*
 * Works out where each sub-report starts by following its chain of anchors and adding the distance
 * each anchor's bottom edge has moved. Results are remembered, so shared anchors are resolved
 * once.
 */
#include "report/generation/SubReportPlacer.h"

#include "report/model/ReportError.h"
#include "report/model/SubReport.h"

namespace report {

SubReportPlacer::SubReportPlacer(const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        entries_.emplace(entry.subReport, entry);
}

double SubReportPlacer::top(SubReport* subReport, int depth)
{
    if (auto it = tops_.find(subReport); it != tops_.end())
        return it->second;
    // A chain without a loop cannot be longer than the number of entries.
    if (depth > static_cast<int>(entries_.size())) {
        throw ReportError(QStringLiteral("Sub-report %1 is placed relative to itself through a "
                                         "chain of sub-reports")
                              .arg(subReport->name()));
    }
    double result = subReport->geometry().top();
    SubReport* anchor = subReport->shiftRelativeTo();
    auto anchorEntry = anchor != nullptr ? entries_.find(anchor) : entries_.end();
    if (anchorEntry != entries_.end()) {
        const double anchorBottom = top(anchor, depth + 1) + anchorEntry->second.height;
        // An anchor designed at 10-20 but now 35 high ends at 45, so a sub-report designed at 25
        // moves to 50.
        result += anchorBottom - anchor->geometry().bottom();
    }
    tops_[subReport] = result;
    return result;
}

} // namespace report
