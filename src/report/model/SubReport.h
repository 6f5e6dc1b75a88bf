#pragma once

#include "report/model/Item.h"

#include <memory>

namespace report {

class Report;

// A child report printed inside a band of its parent, on the parent's pages, reading its own
// pipeline from the first row. Its height is that of the bands it prints, nothing when it has
// no rows or is hidden; the band holding it grows or shrinks accordingly. A sub-report shifted
// relative to another one moves down by as much as that one grows past its designed height,
// keeping the designed gap between them.
class SubReport : public Item {
public:
    explicit SubReport(QString name);
    ~SubReport() override;

    Report& report() { return *report_; }
    const Report& report() const { return *report_; }

    // Moved whole to the next page when it does not fit on the rest of the page but fits on one.
    bool keepsTogether() const { return keepTogether_; }
    void setKeepTogether(bool keep) { keepTogether_ = keep; }

    SubReport* shiftRelativeTo() const { return shiftRelativeTo_; }
    void setShiftRelativeTo(SubReport* other) { shiftRelativeTo_ = other; }

private:
    std::unique_ptr<Report> report_;
    bool keepTogether_ = false;
    SubReport* shiftRelativeTo_ = nullptr;
};

} // namespace report
