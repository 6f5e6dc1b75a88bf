/*
 * Replays pages onto successive sheets of one paged device, scaling millimetres to device pixels.
 */
#include "report/devices/PagedDevicePainter.h"

#include "report/devices/PageLayoutFor.h"
#include "report/document/Page.h"
#include "report/document/PageReplay.h"

#include <QPagedPaintDevice>

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;

} // namespace

// At 1200 dots per inch this gives 1200 / 25.4, about 47.24 pixels per millimetre.
PagedDevicePainter::PagedDevicePainter(QPagedPaintDevice& device, int dotsPerInch)
    : device_(device)
    , pixelsPerMm_(dotsPerInch / kMmPerInch)
{}

PagedDevicePainter::Result PagedDevicePainter::paint(const Page& page)
{
    if (sheetCount_ == 0) {
        // The layout is set before the painter starts, so the first sheet has the page's size.
        device_.setPageLayout(pageLayoutFor(page.size));
        if (!painter_.begin(&device_))
            return Result::NotStarted;
    } else {
        // A new layout applies from the next sheet, so it has to be set before newPage().
        if (page.size != lastSize_)
            device_.setPageLayout(pageLayoutFor(page.size));
        if (!device_.newPage())
            return Result::NoNewSheet;
    }
    // Reached only once the sheet exists: after a failed start the count stays 0, and the next
    // call tries to start again.
    lastSize_ = page.size;
    ++sheetCount_;
    replayPage(painter_, page, QPointF(0, 0), pixelsPerMm_);
    return Result::Painted;
}

} // namespace report
