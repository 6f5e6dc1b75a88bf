#pragma once

#include "hostdb/host/Pbkdf2.h"

#include <QByteArray>
#include <QString>

namespace hostdb {

// A salted, slow password hash as the host stores it for users and roles:
// PBKDF2-HMAC-SHA256 over the UTF-8 password, with a random salt of its own and the iteration
// count it was made with, so stored hashes stay valid when the default count grows.
class PasswordHash {
public:
    // Strong enough for stored logins; tests create their databases with a small count.
    static constexpr int kDefaultIterations = 310000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;

    PasswordHash(QByteArray salt, int iterations, QByteArray hash);

    // A new hash of `password` with a fresh random salt.
    static PasswordHash create(const QString& password, int iterations = kDefaultIterations);

    // Takes as long for a wrong password as for the right one.
    bool matches(const QString& password) const;

    const QByteArray& salt() const { return salt_; }
    int iterations() const { return iterations_; }
    const QByteArray& hash() const { return hash_; }

private:
    QByteArray salt_;
    int iterations_;
    QByteArray hash_;
};

// Compares without stopping at the first difference.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b);

} // namespace hostdb
