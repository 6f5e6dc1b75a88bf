/*
 * Finds the neighbouring step in an ascending table, so a percentage between two steps, such as
 * 110, goes to 125 or 100.
 */
#include "report/widgets/ZoomSteps.h"

#include <algorithm>
#include <array>

namespace report {
namespace {

constexpr std::array kSteps{ZoomSteps::kSmallest, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300, ZoomSteps::kLargest};

} // namespace

int ZoomSteps::larger(int percentage)
{
    // upper_bound passes over an equal step, so 100 gives 125.
    const auto* step = std::upper_bound(kSteps.begin(), kSteps.end(), percentage);
    return step == kSteps.end() ? std::max(percentage, kLargest) : *step;
}

int ZoomSteps::smaller(int percentage)
{
    const auto* step = std::lower_bound(kSteps.begin(), kSteps.end(), percentage);
    return step == kSteps.begin() ? std::min(percentage, kSmallest) : *(step - 1);
}

} // namespace report
