#pragma once

namespace report {

// The sizes that stepping the zoom (Ctrl+wheel, Ctrl+plus/minus) moves through, as a
// percentage of the paper's real size: the usual viewer steps between 25 % and 400 %.
class ZoomSteps {
public:
    static constexpr int kSmallest = 25;
    static constexpr int kLargest = 400;

    // The first step above `percentage`; at or beyond the largest step, stepping in never
    // makes the page smaller, nor stepping out larger.
    static int larger(int percentage);
    // The first step below `percentage`.
    static int smaller(int percentage);
};

} // namespace report
