#pragma once

#include "report/pipeline/MemoryPipeline.h"
#include "report/model/Report.h"

#include <memory>

// A landscape report shaped like R01's receiving grid: a page header with a frame and twelve
// captioned column boxes, a dynamic detail of twelve columns (data texts, fixed memos and a
// stretching GTA memo) with a vertical rule per column, a lot footer with three sums in boxes,
// a summary with grand totals, and a footer with user and page number.
struct GridLayout {
    GridLayout();

    // `rows` receiving rows in lots of 1 to 12 rows with realistic texts, from a fixed seed.
    void fillRows(int rows);

    std::unique_ptr<report::MemoryPipeline> pipeline;
    std::unique_ptr<report::Report> report;
};
