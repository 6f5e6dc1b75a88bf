#pragma once

#include "hostdb/host/PasswordHash.h"

#include <QList>
#include <QString>

namespace hostdb {

// One login of a host database. The user name follows the host's rules for unquoted names
// (a letter, then letters, digits, _, $ or #; at most 30) and is stored in upper case.
struct HostAccount {
    QString user;
    QString password;
    // Companies the user may see (DUVRA.PERMISSAO_EMPRESA); every company when allCompanies.
    bool allCompanies = true;
    QList<double> companies;
};

struct HostDatabaseOptions {
    int passwordIterations = PasswordHash::kDefaultIterations;
};

// Writes a new host database file: the host schema, the internal tables, the accounts and the
// role DUVRA_USER with `rolePassword`, all passwords as salted slow hashes. Refuses a path
// that already exists; leaves no file behind when it fails. Throws dac::DatabaseError.
void createHostDatabase(const QString& path, const QList<HostAccount>& accounts, const QString& rolePassword,
                        const HostDatabaseOptions& options = {});

} // namespace hostdb
