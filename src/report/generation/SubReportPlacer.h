#pragma once

#include <unordered_map>
#include <vector>

namespace report {

class SubReport;

// Where the sub-reports of one band land: each shifted one moves by as much as the one it
// follows grew or shrank against its design.
class SubReportPlacer {
public:
    struct Entry {
        SubReport* subReport;
        double height; // what it printed; 0 when hidden or without rows
    };

    explicit SubReportPlacer(const std::vector<Entry>& entries);

    // The sub-report's top in its band. Throws ReportError when sub-reports are shifted
    // relative to each other in a circle.
    double top(SubReport* subReport, int depth = 0);

private:
    std::unordered_map<SubReport*, Entry> entries_;
    std::unordered_map<SubReport*, double> tops_;
};

} // namespace report
