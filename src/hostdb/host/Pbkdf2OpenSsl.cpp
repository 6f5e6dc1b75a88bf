/*
 * Derives PBKDF2 keys with a single OpenSSL call that writes into a buffer of the requested
 * length. Sizes are passed explicitly, so zero bytes inside the password or salt count like any
 * others.
 */
#include "hostdb/host/Pbkdf2.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>

namespace hostdb {

QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    if (iterations < 1 || length < 1)
        throw std::invalid_argument("PBKDF2: iterations and length must be at least 1, found "
                                    + std::to_string(iterations) + " and " + std::to_string(length));
    QByteArray derived(length, Qt::Uninitialized);
    const int ok =
        PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(derived.data()));
    // OpenSSL returns 1 on success; otherwise the uninitialized buffer must not reach the caller.
    if (ok != 1)
        throw std::runtime_error("PBKDF2: OpenSSL could not derive the key");
    return derived;
}

} // namespace hostdb
