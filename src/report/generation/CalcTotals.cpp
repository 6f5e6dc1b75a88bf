/*
 * Keeps a running number for each Calc item in the report's bands, counting or summing row by row.
 * The constructor fixes the set; a group's reset has to come before its first row is accumulated,
 * or that row is lost.
 */
#include "report/generation/CalcTotals.h"

#include "report/model/Calc.h"
#include "report/model/Report.h"

namespace report {

CalcTotals::CalcTotals(const Report& report)
{
    for (Band* band : report.bands()) {
        for (const auto& item : band->items()) {
            if (item->kind() != ItemKind::Calc)
                continue;
            index_.emplace(static_cast<const Calc*>(item.get()), totals_.size());
            totals_.push_back({static_cast<const Calc*>(item.get()), 0});
        }
    }
}

void CalcTotals::resetFor(const Group* group)
{
    for (Total& total : totals_) {
        // A null group matches the totals whose resetGroup() is null.
        if (total.calc->resetGroup() == group)
            total.value = 0;
    }
}

void CalcTotals::accumulate(const Row& row)
{
    for (Total& total : totals_) {
        const QVariant value = row.value(total.calc->field());
        if (total.calc->calcKind() == CalcKind::Count) {
            // Without a field every row counts; with one, nulls are skipped: 5, null, 7 count as 2
            // and sum to 12.
            if (total.calc->field().isEmpty() || !value.isNull())
                total.value += 1;
        } else if (!value.isNull()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok) {
                throw ReportError(QStringLiteral("%1 sums field %2 and expects numbers; found \"%3\"")
                                      .arg(total.calc->name(), total.calc->field(), value.toString()));
            }
            total.value += number;
        }
    }
}

double CalcTotals::value(const Calc& calc) const
{
    auto it = index_.find(&calc);
    // A Calc from another report reads as 0.
    return it == index_.end() ? 0 : totals_[it->second].value;
}

} // namespace report
