#include "TestCatalog.h"

#include "hostdb/translator/Translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostdb::test {
namespace {

// The Oracle type each select-list item of the top-level query is given for the type map.
struct TypesCase {
    const char* name;
    const char* oracle;
    std::vector<const char*> types;
};

void PrintTo(const TypesCase& c, std::ostream* out) { *out << c.name; }

const TypesCase typeCases[] = {
    {"dates",
     "select to_date('01/01/2024', 'dd/mm/yyyy'), sysdate, max(l.data), min(l.data), trunc(l.data) "
     "from duvra_pec.lote_abate l",
     {"DATE", "DATE", "DATE", "DATE", "DATE"}},
    {"numbers",
     "select 1 + 1, count(*), sum(l.peso), round(l.peso), 4, -l.peso, l.peso / 2, max(l.sequencia), "
     "row_number() over (order by l.data) from duvra_pec.lote_abate l",
     {"NUMBER", "NUMBER", "NUMBER", "NUMBER", "NUMBER", "NUMBER", "NUMBER", "NUMBER", "NUMBER"}},
    {"texts", "select 'a' || 'b', to_char(1), substr('ab', 1), trim(' a '), 'x' from dual",
     {"VARCHAR2", "VARCHAR2", "VARCHAR2", "VARCHAR2", "VARCHAR2"}},
    {"bare_bind_variables", "select :DATA_ABATE, :id, :id + 1 from dual", {":DATA_ABATE", ":ID", "NUMBER"}},
    {"first_non_null_branch",
     "select decode(l.sequencia, 1, null, 'a'), case when 1 = 1 then null else 1 end, nvl(null, sysdate), "
     "decode(l.sequencia, 1, l.data) from duvra_pec.lote_abate l",
     {"VARCHAR2", "NUMBER", "DATE", "DATE"}},
    {"declared_columns", "select l.sequencia, l.data, peso, l.id_lote_abate id from duvra_pec.lote_abate l",
     {"NUMBER(4)", "DATE", "NUMBER(10,2)", "NUMBER(10)"}},
    {"through_a_subquery_alias",
     "select x.seq, x.dia, x.p from (select l.sequencia seq, trunc(l.data) dia, :p p from duvra_pec.lote_abate l) x",
     {"NUMBER(4)", "DATE", ":P"}},
    {"star_over_a_subquery", "select * from (select l.sequencia, 'a' t from duvra_pec.lote_abate l)",
     {"NUMBER(4)", "VARCHAR2"}},
    {"star_over_a_table_ends_the_list", "select 1, l.*, 1 from duvra_pec.lote_abate l", {"NUMBER"}},
    {"union_takes_a_later_member_for_null", "select null n from dual union all select sysdate from dual", {"DATE"}},
    {"scalar_subquery",
     "select (select max(d.sigla) from duvra_pec.destino_abate d) from dual", {"VARCHAR2"}},
    {"unknown", "select duvra.pkg_duvra.get_empresa, l.nao_declarada from duvra_pec.lote_abate l", {"", ""}},
    {"statement_without_rows", "delete duvra.clausula_in where chave = 4", {}},
};

class TranslatorColumnTypeTest : public ::testing::TestWithParam<TypesCase> {};

TEST_P(TranslatorColumnTypeTest, GivesEachColumnItsOracleType)
{
    const TypesCase& c = GetParam();
    QStringList expected;
    for (const char* type : c.types)
        expected << QString::fromUtf8(type);
    EXPECT_EQ(translateUncached(QString::fromUtf8(c.oracle), &hostCatalog()).columnTypes, expected);
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorColumnTypeTest, ::testing::ValuesIn(typeCases),
                         [](const ::testing::TestParamInfo<TypesCase>& param) { return std::string(param.param.name); });

TEST(TranslatorColumnTypes, DeclaredTypesNeedACatalog)
{
    EXPECT_EQ(translateUncached(QStringLiteral("select l.sequencia from duvra_pec.lote_abate l")).columnTypes,
              QStringList{QString()});
}

// The cache keeps translations made with different catalogs apart.
TEST(TranslatorColumnTypes, CachedTranslationsFollowTheirCatalog)
{
    const FixedCatalog narrow({{QStringLiteral("DUVRA_PEC.LOTE_ABATE/SEQUENCIA"), QStringLiteral("NUMBER(4)")}});
    const FixedCatalog wide({{QStringLiteral("DUVRA_PEC.LOTE_ABATE/SEQUENCIA"), QStringLiteral("NUMBER(8)")}});
    const QString statement = QStringLiteral("select sequencia from duvra_pec.lote_abate");

    EXPECT_EQ(translate(statement, &narrow).columnTypes, QStringList{QStringLiteral("NUMBER(4)")});
    EXPECT_EQ(translate(statement, &wide).columnTypes, QStringList{QStringLiteral("NUMBER(8)")});
    EXPECT_EQ(translate(statement, &narrow).columnTypes, QStringList{QStringLiteral("NUMBER(4)")});
    EXPECT_EQ(translate(statement).columnTypes, QStringList{QString()});
}

} // namespace
} // namespace hostdb::test
