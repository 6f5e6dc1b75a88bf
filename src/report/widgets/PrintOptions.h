#pragma once

namespace report {

// Which pages to print and how often. Page numbers are 1-based; 0 means the first or last page.
struct PrintOptions {
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    bool collate = true; // whole sets one after another, rather than each page n times
};

} // namespace report
