#pragma once

#include "report/model/TextItem.h"

namespace report {

// Date and time are those of the start of the generation, the same on every page.
enum class SystemVariableKind { PageNumber, DateTime, Date, Time };

// A value of the run rather than of the data. Without a display format dates and times print
// as the report's DateTimeText says.
class SystemVariable : public TextItem {
public:
    explicit SystemVariable(QString name) : TextItem(ItemKind::SystemVariable, std::move(name)) {}

    SystemVariableKind variable() const { return variable_; }
    void setVariable(SystemVariableKind variable) { variable_ = variable; }

    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }

private:
    SystemVariableKind variable_ = SystemVariableKind::PageNumber;
    QString displayFormat_;
};

} // namespace report
