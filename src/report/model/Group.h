#pragma once

#include "report/model/Band.h"

#include <QString>

#include <memory>

namespace report {

class Report;

// Rows with the same value of the break field, consecutive in pipeline order. The header
// prints before the first row of each group, the footer after its last row, also for a group
// of one row.
class Group {
public:
    Group(Report& report, QString name, QString breakField, const QString& headerName, double headerHeight,
          const QString& footerName, double footerHeight);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const QString& name() const { return name_; }
    const QString& breakField() const { return breakField_; }

    // A group that does not fit on the rest of a page starts the next page when it fits there.
    bool keepsTogether() const { return keepTogether_; }
    void setKeepTogether(bool keep) { keepTogether_ = keep; }

    // Every group after the first starts a new page.
    bool startsNewPage() const { return newPage_; }
    void setNewPage(bool newPage) { newPage_ = newPage; }

    Band& header() { return *header_; }
    const Band& header() const { return *header_; }
    Band& footer() { return *footer_; }
    const Band& footer() const { return *footer_; }

private:
    QString name_;
    QString breakField_;
    bool keepTogether_ = false;
    bool newPage_ = false;
    std::unique_ptr<Band> header_;
    std::unique_ptr<Band> footer_;
};

} // namespace report
