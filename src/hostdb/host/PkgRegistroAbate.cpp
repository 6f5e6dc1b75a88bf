/*
 * Builds the text list of a lot's permit numbers for one host function. gtaLoteAbate checks its
 * arguments, groups what lotPermits returns by series in sorted containers, and lets appendSeries
 * write the whole numbers, singly or as ranges. The sorted sets remove duplicates and put
 * consecutive numbers side by side, which the folding relies on.
 */
#include "hostdb/host/PkgRegistroAbate.h"

#include "hostdb/host/HostSession.h"
#include "hostdb/host/LotPermits.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace hostdb {

namespace {

struct SeriesNumbers {
    // Sorted by value, so 9 comes before 10; the text set below sorts as strings.
    std::set<qint64> whole;
    std::set<QString> other; // numbers stored as something other than a whole number
};

QString item(const QString& series, const QString& number)
{
    return series.isEmpty() ? number : series + QLatin1Char(' ') + number;
}

void appendSeries(QStringList& items, const QString& series, const std::set<qint64>& numbers, bool byRange)
{
    for (auto it = numbers.begin(); it != numbers.end();) {
        const qint64 first = *it;
        qint64 last = first;
        ++it;
        // With 101, 102, 103, 105 the inner loop moves last to 103 and stops at 105, giving "A
        // 101-103" and then "A 105".
        if (byRange) {
            while (it != numbers.end() && *it == last + 1) {
                last = *it;
                ++it;
            }
        }
        items << item(series,
                      last == first ? QString::number(first)
                                    : QString::number(first) + QLatin1Char('-') + QString::number(last));
    }
}

void gtaLoteAbate(HostSession& session, FunctionCall& call)
{
    const std::optional<QVariant> order = call.number(0, "purchase order");
    const std::optional<QVariant> lot = call.number(1, "lot");
    // The mode is read and checked before the lot, so a NULL lot does not hide a wrong mode.
    const QVariant mode = call.requiredNumber(2, "listing mode");
    if (mode.toDouble() != 0 && mode.toDouble() != 1)
        call.fail(QStringLiteral("argument 3 (listing mode) must be 0 (by range) or 1 (every number), found %1")
                      .arg(mode.toString()));
    if (!lot) {
        call.setNull();
        return;
    }

    std::map<QString, SeriesNumbers> bySeries;
    for (const LotPermit& permit : lotPermits(session, order, *lot)) {
        if (permit.number.isNull())
            continue;
        SeriesNumbers& numbers = bySeries[permit.series];
        const double value = permit.number.toDouble();
        // Below 9.0e15 a double holds each whole number exactly, so the cast to qint64 loses
        // nothing. A value such as 101.5, or a number stored as text, goes to the other set and is
        // not folded.
        const bool whole =
            permit.number.typeId() != QMetaType::QString && std::trunc(value) == value && std::fabs(value) < 9.0e15;
        if (whole)
            numbers.whole.insert(static_cast<qint64>(value));
        else
            numbers.other.insert(permit.number.toString().trimmed());
    }

    QStringList items;
    for (const auto& [series, numbers] : bySeries) {
        appendSeries(items, series, numbers.whole, mode.toDouble() == 0);
        for (const QString& number : numbers.other)
            items << item(series, number);
    }
    call.setText(items.join(QStringLiteral(", ")));
}

constexpr HostFunction kFunctions[] = {
    {"DUVRA_PEC__PKG_REGISTRO_ABATE__GTA_LOTE_ABATE", "DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE", 3, true,
     Reuse::WithinStatement, &gtaLoteAbate},
};

} // namespace

std::span<const HostFunction> pkgRegistroAbateFunctions()
{
    return kFunctions;
}

} // namespace hostdb
