/*
 * Creates password hashes and checks passwords against them. Both paths encode the password as
 * UTF-8 and run the same derivation; a check repeats it with the stored salt, count and length,
 * then compares all bytes.
 */
#include "hostdb/host/PasswordHash.h"

#include <QRandomGenerator>

#include <stdexcept>

namespace hostdb {

PasswordHash::PasswordHash(QByteArray salt, int iterations, QByteArray hash)
    : salt_(std::move(salt))
    , iterations_(iterations)
    , hash_(std::move(hash))
{}

PasswordHash PasswordHash::create(const QString& password, int iterations)
{
    if (iterations < 1)
        throw std::invalid_argument("password hash: iteration count must be at least 1, found "
                                    + std::to_string(iterations));
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The generator fills 32-bit words: 16 bytes are 4 words. A salt size that is not a multiple
    // of 4 would leave its last bytes uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / static_cast<int>(sizeof(quint32)));
    QByteArray hash = pbkdf2HmacSha256(password.toUtf8(), salt, iterations, kHashBytes);
    return PasswordHash(std::move(salt), iterations, std::move(hash));
}

bool PasswordHash::matches(const QString& password) const
{
    // The derivation throws for such values, so an unusable stored record is answered as a
    // mismatch instead.
    if (iterations_ < 1 || hash_.isEmpty())
        return false;
    const QByteArray candidate =
        pbkdf2HmacSha256(password.toUtf8(), salt_, iterations_, static_cast<int>(hash_.size()));
    return equalInConstantTime(candidate, hash_);
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Collects every differing bit, so the loop's length depends only on the size and not on where
    // the bytes differ.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace hostdb
