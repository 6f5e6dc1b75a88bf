/*
 * Finds the paper and the orientation for a page size by looking the paper up in its upright form.
 */
#include "report/devices/PageLayoutFor.h"

#include <QPageSize>

#include <algorithm>

namespace report {

QPageLayout pageLayoutFor(const QSizeF& pageSizeMm)
{
    // For example, 297 x 210 is looked up as 210 x 297, found as A4 and laid out as landscape.
    const QSizeF portrait(std::min(pageSizeMm.width(), pageSizeMm.height()),
                          std::max(pageSizeMm.width(), pageSizeMm.height()));
    const QPageSize paper(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const auto orientation = pageSizeMm.width() > pageSizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace report
