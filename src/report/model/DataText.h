#pragma once

#include "report/model/TextItem.h"

namespace report {

// One field of the current row on one line, cut at the box's width unless it sizes itself or
// its value is a number, date or time (those overflow the box instead, see TextLayout).
// The display format is a Qt date/time format ("dd/MM/yyyy") for dates and a printf-style
// number format ("%.2f") for numbers; without one, values print as ValueFormatter does.
class DataText : public TextItem {
public:
    explicit DataText(QString name) : TextItem(ItemKind::DataText, std::move(name)) {}

    const QString& field() const { return field_; }
    void setField(const QString& field) { field_ = field; }

    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }

private:
    QString field_;
    QString displayFormat_;
};

} // namespace report
