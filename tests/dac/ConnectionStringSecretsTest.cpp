/*
 * Runs a table of connection strings through masking, secret extraction and redaction, and expects
 * the three to agree on which text is a password.
 */
#include "dac/ConnectionStringSecrets.h"
#include "dac/StatementTrace.h"

#include <gtest/gtest.h>

namespace dac {
namespace {

struct SecretCase {
    const char* text;
    const char* masked;
    // A braced value is expected twice, first as written and then unwrapped with }} read as },
    // because a message may echo either form.
    QStringList secrets;
};

class ConnectionStringMasking : public ::testing::TestWithParam<SecretCase> {};

TEST_P(ConnectionStringMasking, MasksEveryPasswordValueWhole)
{
    const auto& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(maskConnectionSecrets(text), QString::fromUtf8(c.masked));
    EXPECT_EQ(connectionSecrets(text), c.secrets);
    // What a driver might echo is scrubbed by the secrets (blanks around a value may stay).
    const QString scrubbed = redact(QStringLiteral("driver said: %1").arg(text), connectionSecrets(text));
    // Blanks are dropped on both sides because the secret of "PWD= spaced " is the trimmed word,
    // so redaction leaves blanks that masking removes.
    EXPECT_EQ(QString(scrubbed).remove(QLatin1Char(' ')),
              QStringLiteral("driversaid:") + QString::fromUtf8(c.masked).remove(QLatin1Char(' ')))
        << scrubbed.toStdString();
}

// An unclosed brace runs to the end of the string and takes the UID after it along; an empty PWD,
// or one without an equals sign, yields no secret.
INSTANTIATE_TEST_SUITE_P(
    Table, ConnectionStringMasking,
    ::testing::Values(
        SecretCase{"PLANT_DSN", "PLANT_DSN", {}}, SecretCase{"/srv/r01/host.db", "/srv/r01/host.db", {}},
        SecretCase{"DRIVER={Oracle in OraClient19Home1};DBQ=PLANT;UID=R01;PWD=s3cret",
                   "DRIVER={Oracle in OraClient19Home1};DBQ=PLANT;UID=R01;PWD=***",
                   {"s3cret"}},
        SecretCase{"pwd=a;Password=b;DBQ=X", "pwd=***;Password=***;DBQ=X", {"a", "b"}},
        SecretCase{"DSN=X;PWD={semi;co}}lon};UID=u", "DSN=X;PWD=***;UID=u", {"{semi;co}}lon}", "semi;co}lon"}},
        SecretCase{"DSN=X;PWD= spaced ;UID=u", "DSN=X;PWD=***;UID=u", {"spaced"}},
        SecretCase{"DSN=X;PWD={never closed;UID=u", "DSN=X;PWD=***", {"{never closed;UID=u", "never closed;UID=u"}},
        SecretCase{"DSN=X;PWD=;UID=u", "DSN=X;PWD=;UID=u", {}}, SecretCase{"DSN=X;;PWD", "DSN=X;;PWD", {}}));

} // namespace
} // namespace dac
