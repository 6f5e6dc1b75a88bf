#pragma once

#include "report/widgets/PrintDialogResult.h"

namespace printtest {

// A choice of the pages from `from` to `to`, everything else as the dialog starts.
inline report::PrintDialogResult fromTo(int from, int to)
{
    report::PrintDialogResult result;
    result.range = report::PrintRange::FromTo;
    result.fromPage = from;
    result.toPage = to;
    return result;
}

} // namespace printtest
