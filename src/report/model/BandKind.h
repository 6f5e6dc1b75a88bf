#pragma once

namespace report {

// The sections of a report. A child report uses Title, Detail and Summary (and groups);
// Page header and footer belong to the main report, whose pages a child report prints on.
enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// Fixed height, or grows with stretching memos and sub-reports.
enum class HeightRule { Static, Dynamic };

const char* bandKindName(BandKind kind);

} // namespace report
