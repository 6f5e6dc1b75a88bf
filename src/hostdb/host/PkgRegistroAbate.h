#pragma once

#include "hostdb/host/HostFunction.h"

#include <span>

namespace hostdb {

// DUVRA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(order, lot, mode): the lot's permit numbers
// (see lotPermits), by series then number, each once, "SERIES NUMBER" (the number alone when
// the permit has no series), separated by ", ". Mode 1 lists every number:
// "A 101, A 102, A 103, A 105"; mode 0 folds consecutive numbers of one series into a range:
// "A 101-103, A 105". NULL when the lot has no numbered permit.
std::span<const HostFunction> pkgRegistroAbateFunctions();

} // namespace hostdb
