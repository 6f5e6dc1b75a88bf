#pragma once

#include "report/model/BandKind.h"
#include "report/document/Primitive.h"
#include "report/pipeline/Row.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace report {

// A band laid out for one printing: its final height and its primitives, with x from the left
// margin and y from the band's top. It also records where it may be cut between pages:
// spans that a page break should not cross, each with a strength. A page break looks first for
// a place that crosses no span, then gives up kept-together blocks, then whole bands inside a
// sub-report, and only as a last resort cuts through a text line.
class RenderedBand {
public:
    enum class Span {
        KeptTogether = 1, // a sub-report that should move whole to the next page
        ChildBand = 2, // one band of a child report
        Solid = 3, // a text line or a picture
    };

    struct Interval {
        double top = 0;
        double bottom = 0;
        Span span = Span::Solid;
    };

    RenderedBand() = default;
    RenderedBand(BandKind kind, double height, RowPtr row) : kind_(kind), height_(height), row_(std::move(row)) {}

    BandKind kind() const { return kind_; }
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    const RowPtr& row() const { return row_; }

    // Bands holding sub-reports may start on one page and go on to the next; other bands move
    // whole to the next page unless they are taller than a page.
    bool isSplittable() const { return splittable_; }
    void setSplittable(bool splittable) { splittable_ = splittable; }

    const std::vector<Primitive>& primitives() const { return primitives_; }
    std::vector<Primitive> takePrimitives() { return std::move(primitives_); }
    const std::vector<Interval>& intervals() const { return intervals_; }

    template <typename T>
    void add(T&& primitive)
    {
        primitives_.emplace_back(std::in_place_type<std::decay_t<T>>, std::forward<T>(primitive));
    }
    void addInterval(double top, double bottom, Span span);
    // Copies another band's primitives and spans, moved by `offset`.
    void append(const RenderedBand& other, const QPointF& offset);

    // The lowest place at or above `limit` (and below the top) where a break crosses no span
    // stronger than `crossable`; 0 when there is none. Pass 0 to cross nothing.
    double findBreak(double limit, int crossable) const;

    // Removes and returns the part above y; this band keeps the rest, moved up to start at 0.
    // Rectangles and lines that cross y are cut in two; text and pictures go whole to the part
    // their top lies in.
    RenderedBand takeTop(double y);

private:
    BandKind kind_ = BandKind::Detail;
    double height_ = 0;
    RowPtr row_;
    bool splittable_ = false;
    std::vector<Primitive> primitives_;
    std::vector<Interval> intervals_;
};

// Moves a primitive by an offset in millimetres.
void translate(Primitive& primitive, const QPointF& offset);

} // namespace report
