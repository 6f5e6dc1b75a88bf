#pragma once

#include "hostdb/host/HostFunction.h"

#include <span>

namespace hostdb {

// Schema DUVRA: PKG_DUVRA.SET_EMPRESA / GET_EMPRESA (the session's current company),
// SET_NLS_PARAMETERS and PERMISSAO_EMPRESA (whether the session's user may see a company).
std::span<const HostFunction> pkgDuvraFunctions();

} // namespace hostdb
