#pragma once

#include <QFlags>

namespace dac {

// What the update provider does with a field when it writes changes back: write it in
// inserts and updates, use it to locate the row, treat it as part of the key, or hide it.
enum class ProviderFlag {
    pfInUpdate = 0x1,
    pfInWhere = 0x2,
    pfInKey = 0x4,
    pfHidden = 0x8,
};
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

inline constexpr ProviderFlag pfInUpdate = ProviderFlag::pfInUpdate;
inline constexpr ProviderFlag pfInWhere = ProviderFlag::pfInWhere;
inline constexpr ProviderFlag pfInKey = ProviderFlag::pfInKey;
inline constexpr ProviderFlag pfHidden = ProviderFlag::pfHidden;

} // namespace dac
