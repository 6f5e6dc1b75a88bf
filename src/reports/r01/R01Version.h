#pragma once

namespace r01 {

// The two versions of report R01 that the module carries; they differ in the receiving query
// and its layout only.
enum class R01Version { V6 = 6, V8 = 8 };

} // namespace r01
