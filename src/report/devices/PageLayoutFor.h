#pragma once

#include <QPageLayout>
#include <QSizeF>

namespace report {

// The paper and orientation, without margins, that hold a page of the given size in
// millimetres as it lies; standard sizes are recognised so printers pick the right paper.
QPageLayout pageLayoutFor(const QSizeF& pageSizeMm);

} // namespace report
