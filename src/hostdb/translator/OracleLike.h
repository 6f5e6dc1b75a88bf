#pragma once

#include <QString>

#include <optional>

namespace hostdb::oracle {

// Oracle's LIKE: % and _ over characters, case-sensitive, with an optional one-character
// escape. Raises ORA-01424/ORA-01425 for a bad escape as Oracle does.
bool oracleLike(const QString& value, const QString& pattern, const std::optional<QString>& escape);

} // namespace hostdb::oracle
