#pragma once

#include "hostdb/host/HostFunction.h"

#include <span>

namespace hostdb {

// DUVRA_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(permit, animal or 0, lot):
// the ID_DESTINO_ABATE the animal, or with 0 the whole permit, is counted to (nextDestination).
std::span<const HostFunction> pkgHistoricoAnomaliaDiaFunctions();

} // namespace hostdb
