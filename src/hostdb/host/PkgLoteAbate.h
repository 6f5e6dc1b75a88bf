#pragma once

#include "hostdb/host/HostFunction.h"

#include <span>

namespace hostdb {

// DUVRA_PEC.PKG_LOTE_ABATE:
//   NOME_PECUARISTA_LOTE(lot)  name of the lot's raiser (LOTE_ABATE.ID_ENTIDADE_PECUARISTA)
//   NOME_PECUARISTA(order)     name of the order's owner (ORDEM_COMPRA_GADO.ID_ENTIDADE_PROPRIETARIO)
//   CURRAIS(lot)               the lot's corrals of confirmed links, "3, 12, 14"
// Each returns NULL when there is nothing to name.
std::span<const HostFunction> pkgLoteAbateFunctions();

} // namespace hostdb
