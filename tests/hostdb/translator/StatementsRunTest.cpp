/*
 * Translates Oracle statements, runs them on a test database and compares the rows that come back,
 * so it tests what the SQL does and not how it is written. The table returned by cases() drives
 * one parameterized test: a case's statement runs first with its bind values, and for one that
 * changes data a second query then reads the outcome from the same database. The two session tests
 * at the end look at the recorded host calls instead of rows.
 */
#include "TranslatorTestDatabase.h"

#include <QDate>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostdb::test {
namespace {

// One Oracle statement, run on the test database after translation, and the rows expected
// back (values joined with '|'). DML cases name a `check` query whose rows are compared.
struct StatementCase {
    // Also the test's name in GoogleTest, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    // Holds accented letters in some cases and is read as UTF-8. Bind variables are written :name
    // and take their values from params.
    const char* oracle;
    // One text per row, in the order the database returns them. A statement that gives several
    // different rows therefore needs an ORDER BY, because without one the order is the database's
    // choice. SQL null appears as <null>, as in 2|<null>.
    std::vector<const char*> rows;
    // Names match without regard to case: the one entry id = 1 fills both :Id and :ID, so
    // id_lote_abate = 1 or sequencia = 1 + 10 finds lots 1 and 2. A QDate counts as midnight of
    // its day, which is how it equals a stored 2024-03-05 00:00:00.
    TranslatorTestDatabase::Params params = {};
    // Null when the rows to compare are the statement's own. The query runs without params, so its
    // values must be written in its text, like chave = 6 after the insert that bound :chave to 6.
    const char* check = nullptr;
};

// GoogleTest calls this to print a parameter, so a failure shows the case by name and not as raw
// bytes.
void PrintTo(const StatementCase& c, std::ostream* out) { *out << c.name; }

// The expected rows depend on the contents of the test database. Lots 1, 2 and 3 have sequencia
// 10, 11 and 12; the first two are dated 2024-03-05 and the third 2024-03-06 08:30. Destinations 1
// to 4 are UE, CHN, MI and ue with prioridade 2, 1, null and 3. duvra.clausula_in starts with CHN
// and UE under chave 4 and UE under chave 5, which is why deleting chave 4 leaves one row and
// deleting chave 5 leaves two. A change to that data changes these results.
const std::vector<StatementCase>& cases()
{
    // Several cases sit where SQLite by itself answers differently. It sorts nulls first in
    // ascending order, while the expected CHN, UE, ue, MI has the null prioridade last. It divides
    // integers as integers, so 3/2 would be 1 and not 1.5. Its LIKE ignores the case of ASCII
    // letters by default, so 'u%' would find UE as well as ue. Its || gives null when one side is
    // null, where null || 'x' must be x. An empty string is a value there, but must count as null
    // here.
    static const std::vector<StatementCase> all{
        // Query shape: select list, FROM, WHERE, GROUP BY, HAVING, ORDER BY, UNION.
        {"aliases_with_and_without_as",
         "select l.id_lote_abate, l.sequencia seq, l.data as dia from duvra_pec.lote_abate l where l.id_lote_abate = 1",
         {"1|10|2024-03-05 00:00:00"}},
        {"distinct", "select distinct l.data from duvra_pec.lote_abate l order by 1",
         {"2024-03-05 00:00:00", "2024-03-06 08:30:00"}},
        {"star", "select * from duvra_pec.lote_abate where id_lote_abate = 2", {"2|11|2024-03-05 00:00:00|101|1"}},
        {"alias_star_and_comma_join",
         "select o.*, l.sequencia from duvra_pec.lote_abate l, duvra_pec.ordem_compra_gado o "
         "where o.id_ordem_compra_gado = l.id_ordem_compra_gado order by l.sequencia",
         {"100|7|1|10", "101|<null>|2|11"}},
        {"subquery_in_from", "select x.total from (select count(*) total from duvra_pec.lote_abate) x", {"3"}},
        {"unnamed_subquery_ordered_by_alias",
         "select * from (select sigla, prioridade p from duvra_pec.destino_abate where prioridade is not null) "
         "order by p desc",
         {"ue|3", "UE|2", "CHN|1"}},
        {"group_by_having",
         "select data, count(*) n from duvra_pec.lote_abate group by data having count(*) > 1",
         {"2024-03-05 00:00:00|2"}},
        {"order_by_position_descending", "select sigla, descricao from duvra_pec.destino_abate order by 2 desc",
         {"ue|minúsculas", "UE|União Europeia", "MI|Mercado interno", "CHN|China"}},
        {"nulls_last_ascending", "select sigla from duvra_pec.destino_abate order by prioridade",
         {"CHN", "UE", "ue", "MI"}},
        {"nulls_first_descending", "select sigla from duvra_pec.destino_abate order by prioridade desc",
         {"MI", "ue", "UE", "CHN"}},
        {"nulls_first_written", "select sigla from duvra_pec.destino_abate order by prioridade nulls first",
         {"MI", "CHN", "UE", "ue"}},
        {"union_all_keeps_duplicates", "select 1 n from dual union all select 1 from dual", {"1", "1"}},
        {"union_removes_duplicates", "select 1 n from dual union select 1 from dual", {"1"}},
        {"union_ordered_by_position",
         "select sigla from duvra_pec.destino_abate where prioridade = 1 union all select 'ZZ' from dual "
         "order by 1 desc",
         {"ZZ", "CHN"}},

        // Subqueries.
        {"in_subquery",
         "select sigla from duvra_pec.destino_abate where sigla in (select caracter from duvra.clausula_in "
         "where chave = 4) order by sigla",
         {"CHN", "UE"}},
        {"correlated_exists",
         "select d.sigla from duvra_pec.destino_abate d where exists (select 1 from duvra.clausula_in c "
         "where c.caracter = d.sigla and c.chave = 5)",
         {"UE"}},
        {"not_exists",
         "select d.sigla from duvra_pec.destino_abate d where not exists (select 1 from duvra.clausula_in c "
         "where c.caracter = d.sigla) order by d.sigla",
         {"MI", "ue"}},
        {"scalar_subquery",
         "select (select count(*) from duvra.clausula_in c where c.caracter = d.sigla) n "
         "from duvra_pec.destino_abate d where d.id_destino_abate = 1",
         {"2"}},

        // Conditions.
        {"searched_case",
         "select case when prioridade is null then 'none' when prioridade < 2 then 'low' else 'high' end "
         "from duvra_pec.destino_abate order by id_destino_abate",
         {"high", "low", "none", "high"}},
        {"simple_case",
         "select case sigla when 'UE' then 'eu' when 'CHN' then 'cn' end from duvra_pec.destino_abate "
         "order by id_destino_abate",
         {"eu", "cn", "<null>", "<null>"}},
        {"not_and_or",
         "select id_destino_abate from duvra_pec.destino_abate "
         "where not (sigla = 'UE' or prioridade is null) and id_destino_abate > 1 order by 1",
         {"2", "4"}},
        {"not_in_list", "select id_destino_abate from duvra_pec.destino_abate where sigla not in ('UE', 'CHN') order by 1",
         {"3", "4"}},
        {"between", "select id_destino_abate from duvra_pec.destino_abate where prioridade between 2 and 3 order by 1",
         {"1", "4"}},
        {"not_between", "select id_destino_abate from duvra_pec.destino_abate where prioridade not between 2 and 3",
         {"2"}},
        {"like_is_case_sensitive", "select id_destino_abate from duvra_pec.destino_abate where sigla like 'u%'", {"4"}},
        {"like_underscore", "select id_destino_abate from duvra_pec.destino_abate where descricao like '_hina'", {"2"}},
        {"not_like", "select id_destino_abate from duvra_pec.destino_abate where descricao not like '%a' order by 1",
         {"3", "4"}},
        {"like_escape",
         "select case when 'a_b' like 'a\\_b' escape '\\' then 1 else 0 end, "
         "case when 'axb' like 'a\\_b' escape '\\' then 1 else 0 end from dual",
         {"1|0"}},

        // Arithmetic.
        {"arithmetic_precedence",
         "select 2 + 3 * 4, (2 + 3) * 4, -l.sequencia, 10 - 2 - 3 from duvra_pec.lote_abate l where l.id_lote_abate = 1",
         {"14|20|-10|5"}},
        {"parenthesized_operands_keep_their_grouping",
         "select 10 - (4 - 3), 24 / (2 * 3), -(2 + 3), - -2, (1 + 2) * (3 + 4), 2 * 3 - 4 * 5, 2 * (3 - 4) * 5 "
         "from dual",
         {"9|4|-5|2|21|-14|-10"}},
        {"conditions_keep_their_grouping",
         "select case when (1 = 2 or 2 = 2) and not (1 = 1 and 2 = 3) then 1 else 0 end, "
         "case when 1 = 2 and 2 = 2 or 3 = 3 then 1 else 0 end, case when 1 = 2 and (2 = 2 or 3 = 3) then 1 else 0 end, "
         "case when not 1 = 2 and 2 = 2 then 1 else 0 end from dual",
         {"1|1|0|1"}},
        {"division_is_real", "select 3/2, 4/2, 1/3 from dual", {"1.5|2|0.333333333333333"}},

        // Nulls and the empty string.
        {"decode_finds_null_equal_to_null", "select decode(null, null, 'null matched', 'no') from dual",
         {"null matched"}},
        {"decode_default_and_no_match",
         "select decode(sigla, 'UE', 1, 'CHN', 2, 0), decode(sigla, 'UE', 'eu') from duvra_pec.destino_abate "
         "order by id_destino_abate",
         {"1|eu", "2|<null>", "0|<null>", "0|<null>"}},
        {"empty_string_is_null", "select case when '' is null then 'yes' else 'no' end from dual", {"yes"}},
        {"concatenation_treats_null_as_empty", "select null || 'x', 'a' || null || 'b', '' || '' from dual",
         {"x|ab|<null>"}},
        {"numbers_concatenated_as_oracle_writes_them",
         "select 1 || '', 2.5 || '', 0.5 || '', -0.5 || '', 0.5 * 2 || '', to_char(0.5 * 2), (0.1 + 0.2) || '' "
         "from dual",
         {"1|2.5|.5|-.5|1|1|.3"}},
        {"nvl_and_nvl2",
         "select nvl(prioridade, 99), nvl2(prioridade, 'has', 'none') from duvra_pec.destino_abate "
         "where id_destino_abate in (2, 3) order by id_destino_abate",
         {"1|has", "99|none"}},

        // Functions.
        {"substr_start_zero_and_negative",
         "select substr('abcdef', 0, 3), substr('abcdef', 1, 3), substr('abcdef', -2), substr('abcdef', 3), "
         "substr('abc', 5), substr('abc', 2, 0) from dual",
         {"abc|abc|ef|cdef|<null>|<null>"}},
        {"round_half_away_from_zero",
         "select round(2.5), round(-2.5), round(3/2), round(2.675, 2), round(1250, -2), round(1.44, 1) from dual",
         {"3|-3|2|2.68|1300|1.4"}},
        {"trunc_numbers_and_dates",
         "select trunc(2.7), trunc(-2.7), trunc(1.2345, 2), trunc(l.data) from duvra_pec.lote_abate l "
         "where l.id_lote_abate = 3",
         {"2|-2|1.23|2024-03-06 00:00:00"}},
        {"trim_upper_lower_length",
         "select trim('  a b  '), trim('   '), upper('ação'), lower('ÇÃO'), length('ação'), length(12.5) from dual",
         {"a b|<null>|AÇÃO|ção|4|4"}},
        {"upper_lower_map_latin1_letters_one_to_one",
         "select upper('àáâãäçèéêëìíîïñòóôõöùúûüý'), lower('ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ'), upper('große') from dual",
         {"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ|àáâãäçèéêëìíîïñòóôõöùúûüý|GROßE"}},
        {"to_char_numbers_and_dates",
         "select to_char(l.sequencia), to_char(l.data, 'dd/mm/yyyy'), to_char(l.data, 'dd/mm/yyyy hh24:mi'), "
         "to_char(l.data, 'dd/mm/yyyy hh24:mi:ss') from duvra_pec.lote_abate l where l.id_lote_abate = 3",
         {"12|06/03/2024|06/03/2024 08:30|06/03/2024 08:30:00"}},
        {"to_date", "select to_date('05/03/2024 14:07', 'dd/mm/yyyy hh24:mi'), to_date('5/3/2024', 'dd/mm/yyyy') from dual",
         {"2024-03-05 14:07:00|2024-03-05 00:00:00"}},
        {"to_date_compared_with_a_date_column",
         "select l.id_lote_abate from duvra_pec.lote_abate l "
         "where l.data = to_date('06/03/2024 08:30', 'dd/mm/yyyy hh24:mi')",
         {"3"}},
        {"to_number", "select to_number('12.50'), to_number(' 7 ') + 1 from dual", {"12.5|8"}},
        {"aggregates",
         "select count(*), count(peso), count(distinct data), sum(peso), max(data), min(sequencia), avg(sequencia) "
         "from duvra_pec.lote_abate",
         {"3|2|2|3.5|2024-03-06 08:30:00|10|11"}},
        {"row_number_over_partition",
         "select l.id_lote_abate, row_number() over (partition by l.data order by l.sequencia desc) rn "
         "from duvra_pec.lote_abate l order by l.id_lote_abate",
         {"1|2", "2|1", "3|1"}},
        {"max_sum_rank_over",
         "select l.id_lote_abate, max(l.sequencia) over (partition by l.data), sum(l.sequencia) over (partition by "
         "l.data), rank() over (order by l.data) from duvra_pec.lote_abate l order by 1",
         {"1|11|21|1", "2|11|21|1", "3|12|12|3"}},
        {"middle_row_of_three", "select round(max(x.n) over () / 2) from (select 3 n from dual) x", {"2"}},
        {"sysdate_user_and_dual", "select sysdate \"Data\", user, trim(user) from dual",
         {"2024-03-05 14:07:09|TESTER  |TESTER"}},
        {"host_functions_with_and_without_parentheses",
         "select DUVRA.PKG_DUVRA.Get_Empresa, duvra.permissao_empresa(5) from dual", {"1|1"}},
        {"decode_against_a_host_function",
         "select decode(o.codigo_empresa, DUVRA.PKG_DUVRA.Get_Empresa, 1, 2) from duvra_pec.ordem_compra_gado o "
         "order by o.id_ordem_compra_gado",
         {"1", "2", "1"}},

        // The (+) outer join.
        {"outer_join_keeps_unmatched_rows",
         "select l.id_lote_abate, a.nome from duvra_pec.lote_abate l, duvra_pec.ordem_compra_gado o, "
         "duvra_ven.entidade a where o.id_ordem_compra_gado = l.id_ordem_compra_gado "
         "and a.id_entidade(+) = o.id_entidade_acessor order by l.id_lote_abate",
         {"1|Ana", "2|<null>"}},
        {"outer_join_filter_on_the_optional_table",
         "select o.id_ordem_compra_gado, a.nome from duvra_pec.ordem_compra_gado o, duvra_ven.entidade a "
         "where a.id_entidade(+) = o.id_entidade_acessor and a.tipo(+) = 'J' order by 1",
         {"100|<null>", "101|<null>", "102|Bruno"}},
        {"chained_outer_joins_in_dependency_order",
         "select l.id_lote_abate, o.id_ordem_compra_gado, a.nome from duvra_ven.entidade a, "
         "duvra_pec.ordem_compra_gado o, duvra_pec.lote_abate l where a.id_entidade(+) = o.id_entidade_acessor "
         "and o.id_ordem_compra_gado(+) = l.id_ordem_compra_gado order by l.id_lote_abate",
         {"1|100|Ana", "2|101|<null>", "3|<null>|<null>"}},
        {"outer_join_star_keeps_column_order",
         "select * from duvra_ven.entidade a, duvra_pec.ordem_compra_gado o "
         "where a.id_entidade(+) = o.id_entidade_acessor and o.id_ordem_compra_gado = 101",
         {"<null>|<null>|<null>|101|<null>|2"}},

        // Bind variables.
        {"repeated_and_case_differing_parameters",
         "select l.id_lote_abate from duvra_pec.lote_abate l where l.id_lote_abate = :Id or l.sequencia = :ID + 10 "
         "order by 1",
         {"1", "2"},
         {{QStringLiteral("id"), 1}}},
        {"bind_variable_in_the_select_list", "select :data_abate p_data_abate from dual", {"2024-03-05 00:00:00"},
         {{QStringLiteral("DATA_ABATE"), QDate(2024, 3, 5)}}},
        {"date_parameter_against_a_date_column", "select count(*) from duvra_pec.lote_abate where data = :DATA_ABATE",
         {"2"},
         {{QStringLiteral("DATA_ABATE"), QDate(2024, 3, 5)}}},
        {"colon_in_quotes_and_comments_is_no_variable",
         "select to_char(l.data, 'hh24:mi') -- :nope\n /* :neither */ from duvra_pec.lote_abate l "
         "where l.id_lote_abate = 3",
         {"08:30"}},

        // DML.
        {"insert_values", "insert into duvra.clausula_in (chave, caracter, numero) values (:chave, 'MI', 1.5)", {"MI|1.5"},
         {{QStringLiteral("chave"), 6}},
         "select caracter, numero from duvra.clausula_in where chave = 6"},
        {"insert_select",
         "INSERT INTO DUVRA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO) SELECT 7, sigla, prioridade "
         "from duvra_pec.destino_abate where prioridade is not null",
         {"3|6"},
         {},
         "select count(*), sum(numero) from duvra.clausula_in where chave = 7"},
        {"delete_without_from", "DELETE DUVRA.CLAUSULA_IN WHERE CHAVE = :Chave", {"1"}, {{QStringLiteral("CHAVE"), 4}},
         "select count(*) from duvra.clausula_in"},
        {"delete_with_alias", "delete from duvra.clausula_in c where c.chave = 5", {"2"}, {},
         "select count(*) from duvra.clausula_in"},
        {"update_with_alias",
         "update duvra.clausula_in c set c.numero = c.numero * 2, caracter = lower(c.caracter) where c.chave = 4",
         {"chn|4", "ue|6"},
         {},
         "select caracter, numero from duvra.clausula_in where chave = 4 order by caracter"},
    };
    // Some rows above need several rules at once. round(max(x.n) over () / 2) with n = 3 goes from
    // 1.5 to 2, which takes real division as well as rounding away from zero. In
    // chained_outer_joins_in_dependency_order the FROM list starts with entidade, but the joins
    // must start from lote_abate: lot 3 finds no order, so there is no acessor to find a name for,
    // and the row is 3|<null>|<null>. rank() gives both lots of the first day 1 and the next lot
    // 3, as ties use up places.
    return all;
}

class TranslatorStatementTest : public ::testing::TestWithParam<StatementCase> {
protected:
    // GoogleTest makes a new fixture object for each test, so a case that inserts, updates or
    // deletes leaves nothing behind for another, and the cases may run in any order.
    TranslatorTestDatabase database_;
};

TEST_P(TranslatorStatementTest, GivesTheRowsOracleGives)
{
    const StatementCase& c = GetParam();
    // When the case has a check, this result is replaced below, but an exception from run still
    // fails the case here.
    TranslatorTestDatabase::Result result = database_.run(QString::fromUtf8(c.oracle), c.params);
    // Uses the same database, so that it sees the change. After insert_select it counts the three
    // destinations that have a prioridade and adds 2 + 1 + 3, giving 3|6.
    if (c.check)
        result = database_.run(QString::fromUtf8(c.check));

    // The table keeps plain UTF-8 literals, converted here so that both sides of the comparison
    // are lists of QString.
    std::vector<QString> expected;
    for (const char* row : c.rows)
        expected.push_back(QString::fromUtf8(row));
    // Compares the number of rows, their order and their text together, so a missing or an extra
    // row fails as well as a wrong value.
    EXPECT_EQ(result.rows, expected);
}

// Names the test after its case instead of its index, so that one statement can be picked with a
// test filter.
INSTANTIATE_TEST_SUITE_P(Translator, TranslatorStatementTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<StatementCase>& param) { return std::string(param.param.name); });

TEST(TranslatorSession, BlockCallsEachProcedureInOrder)
{
    TranslatorTestDatabase database;
    // The bind value is given under its name without the colon. The host function receives the
    // value 7 and not the placeholder.
    database.run(QStringLiteral("BEGIN DUVRA.SET_NLS_PARAMETERS; DUVRA.PKG_DUVRA.SET_EMPRESA(:empresa); END;"),
                 {{QStringLiteral("empresa"), 7}});
    // The order of the list counts, so swapping the two procedures fails as well as dropping one.
    // The dots between schema, package and procedure show as double underscores.
    EXPECT_EQ(database.hostCalls(),
              QStringList({QStringLiteral("DUVRA__SET_NLS_PARAMETERS()"), QStringLiteral("DUVRA__PKG_DUVRA__SET_EMPRESA(7)")}));
}

TEST(TranslatorSession, SetRolePassesRoleAndPasswordAsText)
{
    struct Case {
        const char* statement;
        const char* call;
    };
    // The role arrives in upper case even when written in lower case, while the password keeps its
    // own case. The one in double quotes holds characters that could end a literal, a call or a
    // statement, and has to arrive unchanged, without the outer quotes.
    const Case roleCases[] = {
        {"SET ROLE DUVRA_USER IDENTIFIED BY Abc123XYZ", "HOSTDB_SET_ROLE(DUVRA_USER,Abc123XYZ)"},
        {"set role duvra_user identified by \"It's; a secret')--\"", "HOSTDB_SET_ROLE(DUVRA_USER,It's; a secret')--)"},
    };
    for (const Case& c : roleCases) {
        // A fresh object keeps the first case's call out of the list compared for the second.
        TranslatorTestDatabase database;
        database.run(QString::fromUtf8(c.statement));
        EXPECT_EQ(database.hostCalls(), QStringList{QString::fromUtf8(c.call)}) << c.statement;
    }
}

} // namespace
} // namespace hostdb::test
