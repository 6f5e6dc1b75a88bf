/*
 * Holds the geometry for cutting a laid-out band in two. findBreak picks a height from the
 * recorded spans, and takeTop then divides primitives and spans at that height, leaving the lower
 * part in the band so that it can be cut again. Both halves use coordinates measured from their
 * own top, so whatever moves to the lower part is shifted up by the cut height.
 */
#include "report/generation/RenderedBand.h"

#include <algorithm>

namespace report {

namespace {

// Tolerance for edges that should coincide but differ by rounding after being added up separately.
constexpr double kEpsilon = 1e-6;

struct Translator {
    QPointF offset;
    void operator()(TextPrimitive& text) const
    {
        text.box.translate(offset);
        // The baseline is a y coordinate, so only the vertical part of the offset applies to it.
        text.baseline += offset.y();
    }
    void operator()(RectPrimitive& rect) const { rect.rect.translate(offset); }
    void operator()(LinePrimitive& line) const
    {
        line.from += offset;
        line.to += offset;
    }
    void operator()(ImagePrimitive& image) const { image.rect.translate(offset); }
};

// Splits a primitive at y into what goes above (kept in `top`) and below (moved up by y).
struct Splitter {
    double y;
    std::vector<Primitive>& top;
    std::vector<Primitive>& rest;

    // Keeps the primitive whole: one starting above y stays on top even if it reaches past y, and
    // one starting at y goes below.
    void byTop(const Primitive& primitive, double primitiveTop) const
    {
        if (primitiveTop < y - kEpsilon) {
            top.push_back(primitive);
        } else {
            Primitive moved = primitive;
            translate(moved, QPointF(0, -y));
            rest.push_back(std::move(moved));
        }
    }

    void operator()(const TextPrimitive& text) const { byTop(text, text.box.top()); }
    void operator()(const ImagePrimitive& image) const { byTop(image, image.rect.top()); }

    void operator()(const RectPrimitive& rect) const
    {
        if (rect.rect.bottom() <= y + kEpsilon) {
            top.emplace_back(std::in_place_type<RectPrimitive>, rect);
            return;
        }
        if (rect.rect.top() >= y - kEpsilon) {
            RectPrimitive moved = rect;
            moved.rect.translate(0, -y);
            rest.emplace_back(std::in_place_type<RectPrimitive>, moved);
            return;
        }
        // Here the rectangle crosses y. One from 10 to 50 cut at 30 becomes 10 to 30 above and 0
        // to 20 below.
        RectPrimitive upper = rect;
        upper.rect.setBottom(y);
        top.emplace_back(std::in_place_type<RectPrimitive>, upper);
        RectPrimitive lower = rect;
        lower.rect = QRectF(rect.rect.left(), 0, rect.rect.width(), rect.rect.bottom() - y);
        rest.emplace_back(std::in_place_type<RectPrimitive>, lower);
    }

    void operator()(const LinePrimitive& line) const
    {
        const double low = std::min(line.from.y(), line.to.y());
        const double high = std::max(line.from.y(), line.to.y());
        // Tested first, so a horizontal line lying exactly on the cut stays with the upper part.
        if (high <= y + kEpsilon) {
            top.emplace_back(std::in_place_type<LinePrimitive>, line);
            return;
        }
        if (low >= y - kEpsilon) {
            LinePrimitive moved = line;
            moved.from.ry() -= y;
            moved.to.ry() -= y;
            rest.emplace_back(std::in_place_type<LinePrimitive>, moved);
            return;
        }
        // Crossing lines are cut where they meet y.
        const QPointF& a = line.from.y() < line.to.y() ? line.from : line.to;
        const QPointF& b = line.from.y() < line.to.y() ? line.to : line.from;
        // The divisor cannot be zero, since the earlier tests leave only lines with one end
        // clearly above y and the other below. From (0,10) to (20,50) cut at 20, t is 0.25 and the
        // cut point (5,20); the lower piece runs from (5,0) to (20,30).
        const double t = (y - a.y()) / (b.y() - a.y());
        const QPointF cutPoint(a.x() + (b.x() - a.x()) * t, y);
        LinePrimitive upper = line;
        upper.from = a;
        upper.to = cutPoint;
        top.emplace_back(std::in_place_type<LinePrimitive>, upper);
        LinePrimitive lower = line;
        lower.from = QPointF(cutPoint.x(), 0);
        lower.to = QPointF(b.x(), b.y() - y);
        rest.emplace_back(std::in_place_type<LinePrimitive>, lower);
    }
};

} // namespace

void translate(Primitive& primitive, const QPointF& offset)
{
    std::visit(Translator{offset}, primitive);
}

void RenderedBand::addInterval(double top, double bottom, Span span)
{
    // Spans without height are dropped, so they neither block a break nor offer one.
    if (bottom - top > kEpsilon)
        intervals_.push_back({top, bottom, span});
}

// Leaves this band's height alone; the caller sets it, as StackedBands::place does.
void RenderedBand::append(const RenderedBand& other, const QPointF& offset)
{
    primitives_.reserve(primitives_.size() + other.primitives_.size());
    for (Primitive primitive : other.primitives_) {
        translate(primitive, offset);
        primitives_.push_back(std::move(primitive));
    }
    for (const Interval& interval : other.intervals_)
        intervals_.push_back({interval.top + offset.y(), interval.bottom + offset.y(), interval.span});
}

// Only the edges of recorded spans are candidates, so a band without spans gives 0. Take text
// lines at 0-5, 5-10 and 10-15 inside one child band spanning 0-15, with a limit of 12. Crossing
// nothing gives 0, because 5 and 10 both lie inside the child band; allowing ChildBand gives 10.
double RenderedBand::findBreak(double limit, int crossable) const
{
    auto crosses = [this, crossable](double y) {
        return std::any_of(intervals_.begin(), intervals_.end(), [y, crossable](const Interval& i) {
            // Touching an edge is not crossing, so a break between two adjoining spans is allowed.
            return static_cast<int>(i.span) > crossable && i.top < y - kEpsilon && i.bottom > y + kEpsilon;
        });
    };
    double best = 0;
    auto consider = [&](double y) {
        // Excluding places at the very top ensures that a cut made at the result takes something
        // off the band.
        if (y > best && y > kEpsilon && y <= limit + kEpsilon && !crosses(y))
            best = y;
    };
    for (const Interval& interval : intervals_) {
        consider(interval.top);
        consider(interval.bottom);
    }
    return best;
}

RenderedBand RenderedBand::takeTop(double y)
{
    RenderedBand upper(kind_, y, row_);
    // The remainder keeps its own flag, so it is placed by the same rules on the next page.
    upper.splittable_ = splittable_;
    std::vector<Primitive> rest;
    Splitter splitter{y, upper.primitives_, rest};
    for (const Primitive& primitive : primitives_)
        std::visit(splitter, primitive);
    primitives_ = std::move(rest);

    std::vector<Interval> remaining;
    for (const Interval& interval : intervals_) {
        if (interval.top < y - kEpsilon)
            upper.addInterval(interval.top, std::min(interval.bottom, y), interval.span);
        if (interval.bottom > y + kEpsilon) {
            // A span across the cut is kept in both parts: 10-25 cut at 20 gives 10-20 above and
            // 0-5 here.
            const double top = std::max(interval.top, y) - y;
            if (interval.bottom - y - top > kEpsilon)
                remaining.push_back({top, interval.bottom - y, interval.span});
        }
    }
    intervals_ = std::move(remaining);
    // Rounding in the cut height must not leave a negative height.
    height_ = std::max(0.0, height_ - y);
    return upper;
}

} // namespace report
