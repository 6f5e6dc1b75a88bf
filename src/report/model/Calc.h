#pragma once

#include "report/model/TextItem.h"

namespace report {

class Group;

enum class CalcKind { Sum, Count };

// A total over the rows of the report that holds it (a child report's own rows for an item in
// a child report). It starts again at 0 when its reset group starts a new group; without a
// reset group it runs over the whole report.
class Calc : public TextItem {
public:
    explicit Calc(QString name) : TextItem(ItemKind::Calc, std::move(name)) { setAlignment(Qt::AlignRight); }

    CalcKind calcKind() const { return calcKind_; }
    void setCalcKind(CalcKind kind) { calcKind_ = kind; }

    const QString& field() const { return field_; }
    void setField(const QString& field) { field_ = field; }

    Group* resetGroup() const { return resetGroup_; }
    void setResetGroup(Group* group) { resetGroup_ = group; }

    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }

private:
    CalcKind calcKind_ = CalcKind::Sum;
    QString field_;
    Group* resetGroup_ = nullptr;
    QString displayFormat_;
};

} // namespace report
