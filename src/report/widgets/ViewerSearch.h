#pragma once

#include "report/document/Document.h"
#include "report/widgets/TextSearch.h"

#include <QRectF>

#include <vector>

namespace report {

// One search over the pages a viewer shows: the hits of every page scanned so far, in page
// order, and which of them is the current one. Pages still being generated are scanned as they
// arrive (scan() takes the pages not seen yet), so the count grows with the document.
class ViewerSearch {
public:
    struct Hit {
        int pageIndex = 0; // 0-based
        QRectF box; // millimetres on the paper
    };

    // Starts a new search; no hit is current until next() or previous().
    void start(const QString& text);
    // Forgets the pages scanned (another document is shown); the text stays.
    void restart();
    // Scans the document's pages not scanned yet; true when hits were added.
    bool scan(const Document& document);

    bool isActive() const { return !search_.isEmpty(); }
    int hitCount() const { return static_cast<int>(hits_.size()); }
    // 0-based index of the current hit, -1 for none.
    int current() const { return current_; }
    const Hit* currentHit() const;
    // The hits on one page, in order, with the index of the first in the whole list.
    std::vector<QRectF> hitsOn(int pageIndex, int* firstIndex = nullptr) const;

    // Moves to the next or previous hit, wrapping around at the ends; false when there is none.
    // From no current hit, next() takes the first hit on or after `fromPage` and previous() the
    // last one before it.
    bool next(int fromPage = 0);
    bool previous(int fromPage = 0);

private:
    // Index of the first hit on `pageIndex` or a later page; hitCount() when there is none.
    int firstOnOrAfter(int pageIndex) const;

    TextSearch search_{QString()};
    std::vector<Hit> hits_;
    int scannedPages_ = 0;
    int current_ = -1;
};

} // namespace report
