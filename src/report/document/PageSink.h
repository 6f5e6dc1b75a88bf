#pragma once

#include "report/document/Page.h"

namespace report {

// Where the generator hands each finished page, in order: the Document that keeps them for a
// viewer, or a device that writes the page and lets it go, so a long report needs memory for
// one page rather than all of them.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page page) = 0;
};

} // namespace report
