/*
 * Uses the block's current height as the position for the next band, so a band's height must be
 * final when it arrives. Taking the block leaves an empty one for reuse.
 */
#include "report/generation/StackedBands.h"

namespace report {

void StackedBands::place(RenderedBand band)
{
    const double top = block_.height();
    block_.append(band, QPointF(0, top));
    block_.addInterval(top, top + band.height(), RenderedBand::Span::ChildBand);
    block_.setHeight(top + band.height());
    empty_ = false;
}

std::optional<RenderedBand> StackedBands::take()
{
    if (empty_)
        return std::nullopt;
    block_.setSplittable(true);
    empty_ = true;
    return std::exchange(block_, RenderedBand(BandKind::Detail, 0, nullptr));
}

} // namespace report
