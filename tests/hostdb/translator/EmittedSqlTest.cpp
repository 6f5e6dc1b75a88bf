/*
 * Compares the SQL text that translate() writes with a fixed expected text, character for
 * character, without running it on a database. The table pairs an Oracle statement with its SQLite
 * form, and the parameterized test runs once per row. A change in spacing, quoting or letter case
 * therefore fails here even when the SQL would mean the same.
 */
#include "hostdb/translator/Translator.h"

#include <gtest/gtest.h>

#include <string>

namespace hostdb::test {
namespace {

// The text the host side relies on: table and function names, session statements, binds.
struct EmittedCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    const char* oracle;
    const char* sqlite;
};

// Found by GoogleTest through the argument's namespace; without it a failure would show the struct
// as raw bytes.
void PrintTo(const EmittedCase& c, std::ostream* out) { *out << c.name; }

// Unquoted names come out in upper case, and quoted ones keep their own, as "group" does. A
// schema-qualified table becomes one quoted name with the dot inside, while a dotted function name
// has its dots turned into double underscores. An expression without an alias is labelled with its
// source text without spaces: 1 - (2 - 3) gets the label 1-(2-3).
const EmittedCase emitted[] = {
    {"set_role", "SET ROLE duvra_user IDENTIFIED BY Pa55word", "SELECT HOSTDB_SET_ROLE('DUVRA_USER', 'Pa55word')"},
    {"set_role_quoted_password", "SET ROLE DUVRA_USER IDENTIFIED BY \"it's\"",
     "SELECT HOSTDB_SET_ROLE('DUVRA_USER', 'it''s')"},
    {"block_without_arguments", "BEGIN DUVRA.SET_NLS_PARAMETERS; END;", "SELECT DUVRA__SET_NLS_PARAMETERS()"},
    {"block_with_bind", "BEGIN DUVRA.PKG_DUVRA.SET_EMPRESA(:empresa); END;",
     "SELECT DUVRA__PKG_DUVRA__SET_EMPRESA(:EMPRESA)"},
    {"schema_table_and_delete_without_from", "DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = :Chave",
     "DELETE FROM \"DUVRA.CLAUSULA_IN\" WHERE CHAVE = :CHAVE"},
    {"host_function_without_parentheses",
     "SELECT LOGOTIPO FROM DUVRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = DUVRA.PKG_DUVRA.GET_EMPRESA",
     "SELECT LOGOTIPO AS \"LOGOTIPO\" FROM \"DUVRA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = DUVRA__PKG_DUVRA__GET_EMPRESA()"},
    {"sysdate_from_dual", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT HOSTDB_SYSDATE() AS \"Data\""},
    {"outer_join",
     "select a.nome from duvra_pec.ordem_compra_gado o, duvra_ven.entidade a where a.id_entidade(+) = o.id_x",
     "SELECT A.NOME AS \"NOME\" FROM \"DUVRA_PEC.ORDEM_COMPRA_GADO\" AS O LEFT JOIN \"DUVRA_VEN.ENTIDADE\" AS A ON "
     "A.ID_ENTIDADE = O.ID_X"},
    {"parentheses_only_where_precedence_needs_them",
     "select 1 - (2 - 3), (1 + 2) * 3, 1 + 2 * 3, -(1 + 2), - -1, 1 - 2 - 3 from dual",
     "SELECT 1 - (2 - 3) AS \"1-(2-3)\", (1 + 2) * 3 AS \"(1+2)*3\", 1 + 2 * 3 AS \"1+2*3\", - (1 + 2) AS "
     "\"-(1+2)\", - - 1 AS \"--1\", 1 - 2 - 3 AS \"1-2-3\""},
    {"conditions_in_parentheses_only_under_a_tighter_operator",
     "select 1 from dual where (1 = 1 or 2 = 2) and not (3 = 3 and 4 = 4) and 5 = 5 or 6 in (6, 7)",
     "SELECT 1 AS \"1\" WHERE (1 = 1 OR 2 = 2) AND NOT (3 = 3 AND 4 = 4) AND 5 = 5 OR 6 IN (6, 7)"},
    {"where_conditions_joined_by_and_keep_an_or_together",
     "select 1 from duvra_pec.gta g, duvra_pec.dia d where d.id_gta(+) = g.id_gta and g.id_gta > 0 and "
     "(g.id_gta = 1 or g.id_gta = 2)",
     "SELECT 1 AS \"1\" FROM \"DUVRA_PEC.GTA\" AS G LEFT JOIN \"DUVRA_PEC.DIA\" AS D ON D.ID_GTA = G.ID_GTA WHERE "
     "G.ID_GTA > 0 AND (G.ID_GTA = 1 OR G.ID_GTA = 2)"},
    {"sqlite_keyword_as_column", "select abort, t.\"group\" from tab t",
     "SELECT \"ABORT\" AS \"ABORT\", T.\"group\" AS \"group\" FROM TAB AS T"},
};

class TranslatorEmittedSqlTest : public ::testing::TestWithParam<EmittedCase> {};

TEST_P(TranslatorEmittedSqlTest, WritesTheAgreedText)
{
    const EmittedCase& c = GetParam();
    EXPECT_EQ(translate(QString::fromUtf8(c.oracle)).sql.toStdString(), std::string(c.sqlite));
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorEmittedSqlTest, ::testing::ValuesIn(emitted),
                         [](const ::testing::TestParamInfo<EmittedCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace hostdb::test
