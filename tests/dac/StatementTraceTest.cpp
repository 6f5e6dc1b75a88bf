#include "dac/StatementTrace.h"

#include <gtest/gtest.h>

namespace dac {
namespace {

struct MaskCase {
    const char* sql;
    const char* masked;
};

class SecretMasking : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SecretMasking, HidesTheTokenAfterIdentifiedBy)
{
    EXPECT_EQ(maskSecrets(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().masked));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SecretMasking,
    ::testing::Values(
        MaskCase{"SET ROLE DUVRA_USER IDENTIFIED BY ABC123XYZ", "SET ROLE DUVRA_USER IDENTIFIED BY ***"},
        MaskCase{"set role r identified   by\n  s3cr3t;", "set role r identified   by\n  ***;"},
        MaskCase{"SET ROLE R IDENTIFIED BY \"Quoted Pwd\"", "SET ROLE R IDENTIFIED BY ***"},
        MaskCase{"ALTER USER A IDENTIFIED BY p1 ACCOUNT UNLOCK", "ALTER USER A IDENTIFIED BY *** ACCOUNT UNLOCK"},
        MaskCase{"EXECUTE IMMEDIATE 'SET ROLE R IDENTIFIED BY pw'", "EXECUTE IMMEDIATE 'SET ROLE R IDENTIFIED BY ***'"},
        MaskCase{"SET ROLE R IDENTIFIED BY :pwd", "SET ROLE R IDENTIFIED BY ***"},
        MaskCase{"SET ROLE R IDENTIFIED BY", "SET ROLE R IDENTIFIED BY"},
        MaskCase{"SELECT identified_by FROM t", "SELECT identified_by FROM t"},
        MaskCase{"SELECT 1 FROM DUAL", "SELECT 1 FROM DUAL"}));

TEST(SecretParameterNames, SpeakOfAPassword)
{
    for (const char* name : {"PASSWORD", "p_password", "PWD", "userPwd", "SENHA", "nova_senha", "SECRET", "api_secret"})
        EXPECT_TRUE(isSecretParameterName(QString::fromUtf8(name))) << name;
    for (const char* name : {"EMPRESA", "DATA_ABATE", "ID_LINHA_PRODUCAO", "PASS", "WORD"})
        EXPECT_FALSE(isSecretParameterName(QString::fromUtf8(name))) << name;
}

TEST(MaskedFirstLine, IsTheFirstNonBlankLineMasked)
{
    EXPECT_EQ(maskedFirstLine(QStringLiteral("\n  SELECT a\nFROM t")), QStringLiteral("SELECT a"));
    // The password on the next line must not survive the cut.
    EXPECT_EQ(maskedFirstLine(QStringLiteral("SET ROLE R IDENTIFIED BY\nPW")), QStringLiteral("SET ROLE R IDENTIFIED BY"));
    EXPECT_EQ(maskedFirstLine(QStringLiteral("SET ROLE R IDENTIFIED BY PW\n")), QStringLiteral("SET ROLE R IDENTIFIED BY ***"));
}

TEST(Redact, RemovesSecretsQuotedByADriverMessage)
{
    const QString sql = QStringLiteral("SET ROLE R IDENTIFIED BY Sup3rS3cret");
    EXPECT_EQ(redact(QStringLiteral("near \"Sup3rS3cret\": syntax error"), secretsIn(sql)),
              QStringLiteral("near \"***\": syntax error"));
}

} // namespace
} // namespace dac
