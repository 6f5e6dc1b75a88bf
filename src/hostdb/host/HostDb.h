#pragma once

namespace hostdb {

// Registers the driver id "SQLite" with the data-access layer: a connection with that driver
// opens the SQLite file its Database parameter names as a host database. Safe to call twice.
void registerDriver();

} // namespace hostdb
