/*
 * Collects text matches page by page into one flat list in page order and moves a current index
 * through it. scan() only appends, so that index stays valid while pages arrive, until restart()
 * empties the list and resets it. The page order also lets firstOnOrAfter() search by halving.
 */
#include "report/widgets/ViewerSearch.h"

#include <algorithm>

namespace report {

void ViewerSearch::start(const QString& text)
{
    search_ = TextSearch(text);
    restart();
}

void ViewerSearch::restart()
{
    hits_.clear();
    scannedPages_ = 0;
    current_ = -1;
}

bool ViewerSearch::scan(const Document& document)
{
    const std::size_t before = hits_.size();
    for (; scannedPages_ < document.pageCount(); ++scannedPages_) {
        for (const QRectF& box : search_.find(document.page(scannedPages_)))
            hits_.push_back(Hit{scannedPages_, box});
    }
    return hits_.size() != before;
}

const ViewerSearch::Hit* ViewerSearch::currentHit() const
{
    return current_ < 0 ? nullptr : &hits_[static_cast<std::size_t>(current_)];
}

int ViewerSearch::firstOnOrAfter(int pageIndex) const
{
    // With hits on pages 0, 2 and 2, page 1 gives index 1 and page 3 gives 3, which equals
    // hitCount().
    const auto first = std::partition_point(hits_.begin(), hits_.end(),
                                            [pageIndex](const Hit& hit) { return hit.pageIndex < pageIndex; });
    return static_cast<int>(first - hits_.begin());
}

std::vector<QRectF> ViewerSearch::hitsOn(int pageIndex, int* firstIndex) const
{
    const int first = firstOnOrAfter(pageIndex);
    std::vector<QRectF> boxes;
    for (int hit = first; hit < hitCount() && hits_[static_cast<std::size_t>(hit)].pageIndex == pageIndex; ++hit)
        boxes.push_back(hits_[static_cast<std::size_t>(hit)].box);
    if (firstIndex != nullptr)
        *firstIndex = first;
    return boxes;
}

bool ViewerSearch::next(int fromPage)
{
    if (hits_.empty())
        return false;
    if (current_ < 0) {
        const int first = firstOnOrAfter(fromPage);
        // No hit from `fromPage` onwards: wrap to the first.
        current_ = first == hitCount() ? 0 : first;
    } else {
        current_ = (current_ + 1) % hitCount();
    }
    return true;
}

bool ViewerSearch::previous(int fromPage)
{
    if (hits_.empty())
        return false;
    if (current_ < 0) {
        const int first = firstOnOrAfter(fromPage);
        current_ = first == 0 ? hitCount() - 1 : first - 1;
    } else {
        // Adding hitCount() first keeps the operand of % from going negative: from hit 0 of 5, (0
        // + 5 - 1) % 5 is 4.
        current_ = (current_ + hitCount() - 1) % hitCount();
    }
    return true;
}

} // namespace report
