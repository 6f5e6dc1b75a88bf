/*
 * Derives PBKDF2 keys through Windows CNG. Each call checks its arguments, opens a provider, lets
 * CNG write straight into the result buffer and closes the provider when the scope ends. A failing
 * CNG status becomes an exception that names the step and the status in hex.
 */
#include "hostdb/host/Pbkdf2.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace hostdb {

namespace {

std::string statusText(const char* step, NTSTATUS status)
{
    char hex[16];
    // NTSTATUS is signed, so it is cast before printing; the text takes 10 characters and a
    // terminator, within the 16 available.
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(status));
    return std::string("PBKDF2: ") + step + " failed with status " + hex;
}

// The HMAC-SHA256 provider, opened for the call and closed on every way out.
class HmacSha256Provider {
public:
    HmacSha256Provider()
    {
        // The HMAC flag is required: PBKDF2 uses the algorithm as its keyed pseudorandom function,
        // not as a plain hash.
        const NTSTATUS status =
            BCryptOpenAlgorithmProvider(&handle_, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG);
        // When the constructor throws, the destructor does not run, so no unopened handle is
        // closed.
        if (!BCRYPT_SUCCESS(status))
            throw std::runtime_error(statusText("opening the HMAC-SHA256 provider", status));
    }
    ~HmacSha256Provider() { BCryptCloseAlgorithmProvider(handle_, 0); }
    // A copy would close the same handle twice.
    HmacSha256Provider(const HmacSha256Provider&) = delete;
    HmacSha256Provider& operator=(const HmacSha256Provider&) = delete;

    BCRYPT_ALG_HANDLE handle() const { return handle_; }

private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

PUCHAR bytes(const QByteArray& data)
{
    // CNG takes non-const pointers but only reads these.
    return reinterpret_cast<PUCHAR>(const_cast<char*>(data.constData()));
}

} // namespace

QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    // Checked before the casts below, which would turn a negative value into a huge unsigned one.
    if (iterations < 1 || length < 1)
        throw std::invalid_argument("PBKDF2: iterations and length must be at least 1, found "
                                    + std::to_string(iterations) + " and " + std::to_string(length));
    const HmacSha256Provider provider;
    QByteArray derived(length, Qt::Uninitialized);
    const NTSTATUS status =
        BCryptDeriveKeyPBKDF2(provider.handle(), bytes(password), static_cast<ULONG>(password.size()), bytes(salt),
                              static_cast<ULONG>(salt.size()), static_cast<ULONGLONG>(iterations),
                              reinterpret_cast<PUCHAR>(derived.data()), static_cast<ULONG>(length), 0);
    if (!BCRYPT_SUCCESS(status))
        throw std::runtime_error(statusText("deriving the key", status));
    return derived;
}

} // namespace hostdb
