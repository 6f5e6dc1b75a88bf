/*
 * Checks how SqlParameter::parse turns a NAME=VALUE argument into a name, a field type and a
 * value. A table of ParameterCase values drives the accepted forms, and a separate test feeds it
 * arguments that must raise UsageError. No database or tool process is needed.
 */
#include "r01/SqlParameter.h"
#include "r01/ToolError.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using r01tool::SqlParameter;
using r01tool::UsageError;

struct ParameterCase {
    const char* argument;
    const char* name;
    dac::FieldType type;
    QVariant value;
};

// Makes GoogleTest show a failing case by its argument instead of its raw bytes.
void PrintTo(const ParameterCase& c, std::ostream* os)
{
    *os << c.argument;
}

class SqlParameterParseTest : public testing::TestWithParam<ParameterCase> {};

TEST_P(SqlParameterParseTest, BindsByTheValuesForm)
{
    const ParameterCase& c = GetParam();
    const SqlParameter parameter = SqlParameter::parse(QString::fromUtf8(c.argument));
    EXPECT_EQ(parameter.name, QString::fromUtf8(c.name));
    EXPECT_EQ(parameter.type, c.type) << c.argument;
    EXPECT_EQ(parameter.value, c.value) << c.argument;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SqlParameterParseTest,
    testing::Values(ParameterCase{"ID_LINHA_PRODUCAO=1", "ID_LINHA_PRODUCAO", dac::FieldType::Double, QVariant(1.0)},
                    ParameterCase{"x=-2.5", "x", dac::FieldType::Double, QVariant(-2.5)},
                    ParameterCase{":p_listar_gta_serie=0", "p_listar_gta_serie", dac::FieldType::Double, QVariant(0.0)},
                    ParameterCase{"DATA_ABATE=date:2025-05-30", "DATA_ABATE", dac::FieldType::DateTime,
                                  QVariant(QDateTime(QDate(2025, 5, 30), QTime(0, 0)))},
                    ParameterCase{"D=date:2025-05-30 13:45:07", "D", dac::FieldType::DateTime,
                                  QVariant(QDateTime(QDate(2025, 5, 30), QTime(13, 45, 7)))},
                    ParameterCase{"S=M", "S", dac::FieldType::Text, QVariant(QStringLiteral("M"))},
                    ParameterCase{"S=a=b", "S", dac::FieldType::Text, QVariant(QStringLiteral("a=b"))},
                    ParameterCase{"S=1,5", "S", dac::FieldType::Text, QVariant(QStringLiteral("1,5"))},
                    ParameterCase{"S=inf", "S", dac::FieldType::Text, QVariant(QStringLiteral("inf"))},
                    ParameterCase{"S=", "S", dac::FieldType::Text, QVariant(QString())}));

TEST(SqlParameterTest, RefusesMalformedArguments)
{
    // In order: no equals sign, no name, a name starting with a digit, month 13, a day-first date
    // and hour 25. After "date:" a bad value must be refused, not bound as text.
    for (const char* argument :
         {"NOVALUE", "=1", "1X=2", "D=date:2025-13-01", "D=date:30/05/2025", "D=date:2025-05-30 25:00:00"}) {
        EXPECT_THROW(SqlParameter::parse(QString::fromUtf8(argument)), UsageError) << argument;
    }
}

} // namespace
