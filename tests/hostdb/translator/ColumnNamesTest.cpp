/*
 * Runs short Oracle queries on a test database and compares the result's column names with an
 * expected list, in select order. A row of cases() holds a query, its bind values and the names it
 * must give; GoogleTest turns each row into a test, and the fixture gives that test its own
 * database_. Matching is exact, so letter case and blanks count: nvl(l.peso, 0) + 1 must come back
 * as NVL(L.PESO,0)+1.
 */
#include "TranslatorTestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostdb::test {
namespace {

// Result columns are named as Oracle names them: the alias (quoted ones keep their case),
// else the column's name, else the expression as written, upper case and without blanks.
struct NamesCase {
    const char* name;
    const char* oracle;
    std::vector<const char*> columns;
    // Filled in for the bind case alone, where the name is given as DATA_ABATE while the statement
    // writes :Data_Abate.
    TranslatorTestDatabase::Params params = {};
};

// Without this GoogleTest would print the struct's bytes when a case fails.
void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.name; }

const std::vector<NamesCase>& cases()
{
    static const std::vector<NamesCase> all{
        {"number_literal", "SELECT 4 FROM DUAL", {"4"}},
        {"quoted_alias_keeps_case", "SELECT SYSDATE \"Data\" FROM DUAL", {"Data"}},
        {"columns_and_aliases",
         "select l.id_lote_abate, l.sequencia seq, l.data as \"Dia\", peso from duvra_pec.lote_abate l",
         {"ID_LOTE_ABATE", "SEQ", "Dia", "PESO"}},
        {"expressions_as_written",
         "select count(*), nvl(l.peso, 0) + 1, 'abc', sysdate, user from duvra_pec.lote_abate l",
         {"COUNT(*)", "NVL(L.PESO,0)+1", "'ABC'", "SYSDATE", "USER"}},
        {"host_function_without_parentheses", "select DUVRA.PKG_DUVRA.Get_Empresa from dual",
         {"DUVRA.PKG_DUVRA.GET_EMPRESA"}},
        {"star_over_a_subquery", "select * from (select 1 a, 2 \"b\" from dual)", {"A", "b"}},
        {"bind_variable", "select :Data_Abate from dual", {":DATA_ABATE"}, {{QStringLiteral("DATA_ABATE"), 1}}},
    };
    return all;
}

class TranslatorColumnNameTest : public ::testing::TestWithParam<NamesCase> {
protected:
    TranslatorTestDatabase database_;
};

TEST_P(TranslatorColumnNameTest, NamesColumnsAsOracleDoes)
{
    const NamesCase& c = GetParam();
    QStringList expected;
    for (const char* column : c.columns)
        expected << QString::fromUtf8(column);
    EXPECT_EQ(database_.run(QString::fromUtf8(c.oracle), c.params).columns, expected);
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorColumnNameTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<NamesCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace hostdb::test
