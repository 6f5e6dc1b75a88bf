#pragma once

#include <QDateTime>
#include <QString>

namespace report {

class Calc;
class CalcTotals;
class DataText;
class Label;
class Memo;
class Row;
class SystemVariable;
struct DateTimeText;

// What a text item prints, and whether it is a number, date or time (which is never cut).
struct ItemText {
    QString text;
    bool wholeValue = false;
};

// The text of each kind of text item for one printing of a band: fixed text, a field of the
// row, a running total, the page number or the run's date and time.
class ItemTextSource {
public:
    ItemTextSource(const Row& row, const CalcTotals& totals, int pageNumber, const QDateTime& runStarted,
                   const DateTimeText& dateTimeText);

    ItemText operator()(const Label& label) const;
    ItemText operator()(const DataText& data) const;
    ItemText operator()(const Memo& memo) const;
    ItemText operator()(const Calc& calc) const;
    ItemText operator()(const SystemVariable& variable) const;

private:
    ItemText field(const QString& name, const QString& displayFormat) const;

    const Row& row_;
    const CalcTotals& totals_;
    int pageNumber_;
    const QDateTime& runStarted_;
    const DateTimeText& dateTimeText_;
};

} // namespace report
