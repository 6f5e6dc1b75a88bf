#pragma once

#include "report/pipeline/Row.h"

#include <unordered_map>
#include <vector>

namespace report {

class Calc;
class Group;
class Report;

// The running values of a report's Calc items (its own, not those of its child reports).
class CalcTotals {
public:
    explicit CalcTotals(const Report& report);

    // A new group starts: totals reset by that group start again at 0.
    void resetFor(const Group* group);
    // One more row of the report's pipeline.
    void accumulate(const Row& row);
    double value(const Calc& calc) const;

private:
    struct Total {
        const Calc* calc;
        double value = 0;
    };
    std::vector<Total> totals_;
    std::unordered_map<const Calc*, std::size_t> index_;
};

} // namespace report
