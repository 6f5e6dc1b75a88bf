#pragma once

#include <QByteArray>

namespace hostdb {

// PBKDF2 with HMAC-SHA256 (RFC 8018) from the platform's own cryptography: OpenSSL on Linux,
// the system's CNG (bcrypt.dll) on Windows. Every stored login hash is made and checked with
// it, so both give the same bytes for the same input. Throws std::invalid_argument for an
// iteration count or a length below 1, std::runtime_error when the platform refuses.
QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

} // namespace hostdb
