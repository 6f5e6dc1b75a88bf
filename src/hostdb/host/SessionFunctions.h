#pragma once

#include "hostdb/host/HostFunction.h"

#include <span>

namespace hostdb {

// What the translator emits for SET ROLE, USER and SYSDATE:
//   HOSTDB_SET_ROLE(role, password)  enables the role after checking its password
//   HOSTDB_USER()                    the session's user, upper case
//   HOSTDB_SYSDATE()                 the server clock (local time plus CLOCK_OFFSET_SECONDS)
std::span<const HostFunction> sessionFunctions();

} // namespace hostdb
