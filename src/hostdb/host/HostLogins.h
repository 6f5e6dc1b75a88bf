#pragma once

#include <QString>

struct sqlite3;

namespace hostdb {

inline constexpr char kHostRoleName[] = "DUVRA_USER";

// Checks a login against HOSTDB_USER. The user name is compared in upper case, as the host
// folds unquoted names; the password exactly. An unknown user costs as much time as a wrong
// password, so a caller cannot learn which names exist.
bool checkLogin(sqlite3* db, const QString& userName, const QString& password);

enum class RoleCheck { Granted, UnknownRole, WrongPassword };
RoleCheck checkRolePassword(sqlite3* db, const QString& roleName, const QString& password);

// The server clock's offset from the local clock, in seconds (setting CLOCK_OFFSET_SECONDS).
qint64 clockOffsetSeconds(sqlite3* db);

} // namespace hostdb
