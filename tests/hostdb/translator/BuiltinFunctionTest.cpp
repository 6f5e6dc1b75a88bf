/*
 * Translates one small SELECT per case against the test catalog and compares the column type the
 * translator reports with the expected one. A single case table feeds both tests: the
 * parameterized one checks the types, and the plain one walks the built-in table to see that each
 * entry has a case and can be found by name.
 */
#include "TestCatalog.h"

#include "hostdb/translator/BuiltinFunction.h"
#include "hostdb/translator/Translator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <string>

namespace hostdb::test {
namespace {

using oracle::BuiltinFunction;

// The result type of a call of each built-in, as its table entry gives it (a type or a rule
// over the arguments). Over DUVRA_PEC.LOTE_ABATE L: DATA is DATE, SEQUENCIA NUMBER(4), PESO
// NUMBER(10,2); D.SIGLA is VARCHAR2(10).
struct ResultTypeCase {
    const char* function;
    const char* call;
    // Empty when the translator can give the column no type.
    const char* type;
};

// GoogleTest finds this by argument-dependent lookup and shows the call in its output instead of
// the raw bytes of the struct.
void PrintTo(const ResultTypeCase& c, std::ostream* out)
{
    *out << c.call;
}

// DECODE and NVL take the first result that has a type: in the first case the NULL is passed over
// and l.data makes it DATE, while with only a NULL result the type stays empty. The values
// compared never count, nor does the first argument of NVL2. A bind variable has no type, so
// min(:valor) stays empty, but trunc(:valor) falls back to NUMBER.
const ResultTypeCase resultTypeCases[] = {
    {"DECODE", "decode(l.sequencia, 1, null, 2, l.data, d.sigla)", "DATE"},
    {"DECODE", "decode(l.sequencia, 1, null, d.sigla)", "VARCHAR2(10)"},
    {"DECODE", "decode(l.data, l.peso, null)", ""},
    {"NVL", "nvl(l.sequencia, l.data)", "NUMBER(4)"},
    {"NVL", "nvl(null, l.data)", "DATE"},
    {"NVL2", "nvl2(l.data, l.sequencia, d.sigla)", "NUMBER(4)"},
    {"NVL2", "nvl2(l.data, null, d.sigla)", "VARCHAR2(10)"},
    {"SUBSTR", "substr(l.sequencia, 1, 2)", "VARCHAR2"},
    {"ROUND", "round(l.data)", "DATE"},
    {"ROUND", "round(l.peso, 1)", "NUMBER"},
    {"TRUNC", "trunc(l.data, 'MM')", "DATE"},
    {"TRUNC", "trunc(:valor)", "NUMBER"},
    {"TRIM", "trim(l.sequencia)", "VARCHAR2"},
    {"UPPER", "upper(d.sigla)", "VARCHAR2"},
    {"LOWER", "lower(d.sigla)", "VARCHAR2"},
    {"LENGTH", "length(d.sigla)", "NUMBER"},
    {"TO_CHAR", "to_char(l.data, 'DD/MM/YYYY')", "VARCHAR2"},
    {"TO_DATE", "to_date(d.sigla, 'DD/MM/YYYY')", "DATE"},
    {"TO_NUMBER", "to_number(d.sigla)", "NUMBER"},
    {"COUNT", "count(*)", "NUMBER"},
    {"SUM", "sum(l.peso)", "NUMBER"},
    {"MAX", "max(l.data)", "DATE"},
    {"MAX", "max(l.peso)", "NUMBER"},
    {"MIN", "min(d.sigla)", "VARCHAR2"},
    {"MIN", "min(:valor)", ""},
    {"AVG", "avg(l.sequencia)", "NUMBER"},
    {"ROW_NUMBER", "row_number() over (order by l.data)", "NUMBER"},
    {"RANK", "rank() over (order by l.data)", "NUMBER"},
    {"DENSE_RANK", "dense_rank() over (order by l.data)", "NUMBER"},
};

class TranslatorBuiltinResultTypeTest : public ::testing::TestWithParam<ResultTypeCase> {};

TEST_P(TranslatorBuiltinResultTypeTest, FollowsTheTableEntry)
{
    const ResultTypeCase& c = GetParam();
    // The aliases l and d must match those used in the cases. The tables need no join condition,
    // as the statement is only translated.
    const QString statement = QStringLiteral("select %1 from duvra_pec.lote_abate l, duvra_pec.destino_abate d")
                                  .arg(QString::fromUtf8(c.call));
    // Comparing whole lists also demands exactly one column; an unknown type is one empty string,
    // not an empty list.
    EXPECT_EQ(translateUncached(statement, &hostCatalog()).columnTypes, QStringList{QString::fromUtf8(c.type)});
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorBuiltinResultTypeTest, ::testing::ValuesIn(resultTypeCases),
                         [](const ::testing::TestParamInfo<ResultTypeCase>& param) {
                             // Test names must be unique and functions repeat in the table, so the
                             // index is added: DECODE_0, DECODE_1.
                             return std::string(param.param.function) + "_" + std::to_string(param.index);
                         });

// A built-in added to the table without a case above fails here.
TEST(TranslatorBuiltinFunctions, EveryEntryHasAResultTypeCase)
{
    QSet<QString> covered;
    for (const ResultTypeCase& c : resultTypeCases)
        covered.insert(QString::fromUtf8(c.function));
    for (const BuiltinFunction& builtin : BuiltinFunction::all()) {
        const QString name = QString::fromUtf8(builtin.name);
        EXPECT_TRUE(covered.contains(name)) << builtin.name;
        // Compares addresses, so find() has to return the table's own entry; a second entry with
        // the same name would fail here.
        EXPECT_EQ(BuiltinFunction::find(name), &builtin) << builtin.name;
        // Only a plain call names the SQLite function it becomes.
        EXPECT_EQ(builtin.sqliteName != nullptr, builtin.writing == BuiltinFunction::Writing::Call) << builtin.name;
    }
    // A name outside the table gives a null pointer, which callers have to check for.
    EXPECT_EQ(BuiltinFunction::find(QStringLiteral("GREATEST")), nullptr);
}

} // namespace
} // namespace hostdb::test
