/*
 * Turns a report item into the text to print, paired with a flag saying whether that text must
 * stay whole. Data texts and memos bound to a field share one lookup in the row, while totals and
 * system variables come from values handed to the constructor. The row, totals, start time and
 * date texts are held by reference, so they must outlive this object.
 */
#include "report/generation/ItemText.h"

#include "report/generation/CalcTotals.h"
#include "report/generation/ValueFormatter.h"
#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/model/Label.h"
#include "report/model/Memo.h"
#include "report/model/SystemVariable.h"
#include "report/pipeline/Row.h"

namespace report {

ItemTextSource::ItemTextSource(const Row& row, const CalcTotals& totals, int pageNumber, const QDateTime& runStarted,
                               const DateTimeText& dateTimeText)
    : row_(row)
    , totals_(totals)
    , pageNumber_(pageNumber)
    , runStarted_(runStarted)
    , dateTimeText_(dateTimeText)
{}

ItemText ItemTextSource::field(const QString& name, const QString& displayFormat) const
{
    const QVariant value = row_.value(name);
    // The flag depends on the type of the value, not on how its formatted text looks.
    return {ValueFormatter::format(value, displayFormat, dateTimeText_), ValueFormatter::isNumberDateOrTime(value)};
}

ItemText ItemTextSource::operator()(const Label& label) const
{
    return {label.text(), false};
}

ItemText ItemTextSource::operator()(const DataText& data) const
{
    return field(data.field(), data.displayFormat());
}

ItemText ItemTextSource::operator()(const Memo& memo) const
{
    // A memo with a field name prints that field and ignores its own text.
    if (memo.field().isEmpty())
        return {memo.text(), false};
    return field(memo.field(), QString());
}

ItemText ItemTextSource::operator()(const Calc& calc) const
{
    return {ValueFormatter::formatNumber(totals_.value(calc), calc.displayFormat()), true};
}

ItemText ItemTextSource::operator()(const SystemVariable& variable) const
{
    const QString& format = variable.displayFormat();
    switch (variable.variable()) {
    case SystemVariableKind::PageNumber:
        // A page number of 0 or less prints as empty text; RowLoop::print passes 0 when it has no
        // page number source.
        return {pageNumber_ > 0 ? QString::number(pageNumber_) : QString(), true};
    case SystemVariableKind::DateTime:
        return {ValueFormatter::formatDateTime(runStarted_, format, dateTimeText_), true};
    case SystemVariableKind::Date:
        return {ValueFormatter::formatDate(runStarted_.date(), format, dateTimeText_), true};
    case SystemVariableKind::Time:
        return {ValueFormatter::formatTime(runStarted_.time(), format, dateTimeText_), true};
    }
    return {};
}

} // namespace report
