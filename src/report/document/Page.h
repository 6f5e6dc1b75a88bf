#pragma once

#include "report/document/Primitive.h"

#include <QSizeF>

#include <vector>

namespace report {

// One generated page: its paper size in millimetres (as it lies, landscape pages are wider
// than tall) and its primitives in painting order.
struct Page {
    int number = 0; // 1-based page number within the report
    QSizeF size;
    std::vector<Primitive> primitives;

    bool operator==(const Page&) const = default;
};

} // namespace report
