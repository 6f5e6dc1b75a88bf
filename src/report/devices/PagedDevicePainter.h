#pragma once

#include <QPainter>
#include <QSizeF>

class QPagedPaintDevice;

namespace report {

struct Page;

// Paints pages one after another on a paged device (a PDF writer, a printer): the first page
// starts the painter, each later one a new sheet, every sheet in its own page's size and
// orientation. The writers around it own the device and say what a failure means.
class PagedDevicePainter {
public:
    // `dotsPerInch` is the device's resolution, read once the device is set up.
    PagedDevicePainter(QPagedPaintDevice& device, int dotsPerInch);

    enum class Result { Painted, NotStarted, NoNewSheet };
    Result paint(const Page& page);
    bool isActive() const { return painter_.isActive(); }
    bool end() { return painter_.end(); }
    int sheetCount() const { return sheetCount_; }

private:
    QPagedPaintDevice& device_;
    double pixelsPerMm_;
    QPainter painter_;
    QSizeF lastSize_;
    int sheetCount_ = 0;
};

} // namespace report
