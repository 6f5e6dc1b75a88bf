#pragma once

#include "hostdb/host/HostFunction.h"

#include <span>

namespace hostdb {

// DUVRA_PEC.PKG_DIA.MOTIVO_NC_PRE_ABATE(order, lot, animal or 0, destination): the lot's
// pre-slaughter non-conformities, "QTY - REASON" per disqualification reason visible at the
// corral stage (VISIB_CURRAL = 1), in order of the reason's CODIGO, separated by "; ":
// "3 - Hematoma; 1 - Sem brinco". Counted over the lot's permits (see lotPermits):
//   - each disqualified identified animal (DIA.DESCLASSIFICADO = 1) under its own reason;
//   - a disqualified permit without identified animals with its band total under the
//     permit's reason (only when animal is 0).
// With an animal record other than 0 only that animal counts. With a destination, only what
// the non-conformity takes away from it counts: an animal or permit whose next destination
// (nextDestination) is still that destination is left out. NULL when nothing counts.
std::span<const HostFunction> pkgDiaFunctions();

} // namespace hostdb
