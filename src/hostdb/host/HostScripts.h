#pragma once

#include <QString>

namespace hostdb {

// The SQL scripts compiled into the library under :/hostdb/.
QString hostSchemaScript(); // host tables and indexes (schema.sql)
QString internalScript(); // logins, role, settings (internal.sql)
QString sessionScript(); // the session's temporary tables (session.sql)

} // namespace hostdb
