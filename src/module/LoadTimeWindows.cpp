#include "module/LoadTimeWindows.h"

namespace r01 {

const std::vector<LoadTimeWindow>& loadTimeWindows()
{
    static const std::vector<LoadTimeWindow> windows;
    return windows;
}

} // namespace r01
