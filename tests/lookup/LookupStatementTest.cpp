/*
 * Pins down how the lookup dialogs turn a user's choices into statement text, using strings and
 * lists alone, without a database or a window. An operator and a typed text become a comparison
 * plus a bound value, a column and a case option wrap that into a WHERE line, and the line is put
 * into a list of statement lines at a marker comment. Further tests cover which columns can be
 * searched and the line that filters active rows. Typed text travels as the parameter
 * :VALOR_PESQUISA, while column names are quoted into the statement.
 */
#include "lookup/ActiveFlag.h"
#include "lookup/LetterCase.h"
#include "lookup/LookupError.h"
#include "lookup/LookupStatement.h"
#include "lookup/SearchColumns.h"
#include "lookup/SearchFilter.h"
#include "lookup/SearchPredicate.h"

#include <gtest/gtest.h>

namespace lookup {
namespace {

// Upper and lower case here must map one letter to one letter, accents included, so that a value
// changed in the program still equals a column changed by the database's Upper or Lower.
TEST(LetterCaseTest, MapsLetterForLetterAsTheDatabaseDoes)
{
    EXPECT_EQ(LetterCase::upper(QStringLiteral("ação d'água ñ ü")), QStringLiteral("AÇÃO D'ÁGUA Ñ Ü"));
    EXPECT_EQ(LetterCase::lower(QStringLiteral("AÇÃO ÉÊÍ")), QStringLiteral("ação éêí"));
    // QString::toUpper would give GROSSE, one character longer, so the mapping can't simply be
    // handed to it.
    EXPECT_EQ(LetterCase::upper(QStringLiteral("große")), QStringLiteral("GROßE")) << "the length never changes";
    EXPECT_EQ(LetterCase::upper(QString()), QString());
}

// One row of the operator table: operador and valor are what the user picks and types, comparison
// and value what must come out. The strings are UTF-8 and have to be decoded with fromUtf8 for the
// accented rows to compare correctly.
struct PredicateCase {
    const char* name;
    const char* operador;
    const char* valor;
    const char* comparison;
    const char* value;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it
// a failure would show the struct's raw bytes.
void PrintTo(const PredicateCase& c, std::ostream* out)
{
    *out << c.name;
}

// The typed text turns up in the value column, not in the comparison. Trimming comes before the
// wildcards and touches the ends only: " a  b " keeps its two inner blanks, and two blanks become
// an empty value. Typed wildcards are not escaped, so "50%_" with Iniciado gives "50%_%". In the
// trimming row the blank after \x01 also ends the escape; without it the b of boi would be read as
// a hex digit.
const PredicateCase predicateCases[] = {
    {"contendo_wraps_in_percent", "Contendo", "boi", "LIKE :VALOR_PESQUISA", "%boi%"},
    {"iniciado_appends_percent", "Iniciado", "boi", "LIKE :VALOR_PESQUISA", "boi%"},
    {"finalizado_prepends_percent", "Finalizado", "boi", "LIKE :VALOR_PESQUISA", "%boi"},
    {"equal_compares_the_value", "=", "boi", "= :VALOR_PESQUISA", "boi"},
    {"less", "<", "5", "< :VALOR_PESQUISA", "5"},
    {"less_or_equal", "<=", "5", "<= :VALOR_PESQUISA", "5"},
    {"greater", ">", "5", "> :VALOR_PESQUISA", "5"},
    {"greater_or_equal", ">=", "5", ">= :VALOR_PESQUISA", "5"},
    {"different", "<>", "5", "<> :VALOR_PESQUISA", "5"},
    {"trims_codes_0_to_32", "=", "\t\x01 boi \r\n", "= :VALOR_PESQUISA", "boi"},
    {"keeps_inner_blanks", "=", " a  b ", "= :VALOR_PESQUISA", "a  b"},
    {"quote_stays_in_the_value", "Contendo", "d'água", "LIKE :VALOR_PESQUISA", "%d'água%"},
    {"typed_wildcards_keep_their_meaning", "Iniciado", "50%_", "LIKE :VALOR_PESQUISA", "50%_%"},
    {"empty_contendo_matches_any_text", "Contendo", "", "LIKE :VALOR_PESQUISA", "%%"},
    {"empty_equal_compares_with_empty", "=", "  ", "= :VALOR_PESQUISA", ""},
};

class SearchPredicateTest : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(SearchPredicateTest, BuildsTheComparisonAndTheBoundValue)
{
    const PredicateCase& c = GetParam();
    const SearchPredicate predicate = SearchPredicate::build(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor));
    EXPECT_EQ(predicate.comparison, QString::fromUtf8(c.comparison));
    EXPECT_EQ(predicate.value, QString::fromUtf8(c.value));
}

// The case name becomes part of the test's name, so a new row needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lookup, SearchPredicateTest, ::testing::ValuesIn(predicateCases),
                         [](const ::testing::TestParamInfo<PredicateCase>& param) {
                             return std::string(param.param.name);
                         });

// The operator is the one choice that goes into the statement as text, so anything outside the
// fixed list has to throw, the empty string and a bare LIKE included.
TEST(SearchPredicateErrorsTest, AnOperatorOutsideTheListNeverBecomesStatementText)
{
    for (const char* operador : {"", "LIKE", "= 1 OR 1 =", "Contendo; DROP TABLE X"}) {
        try {
            SearchPredicate::build(QString::fromUtf8(operador), QStringLiteral("x"));
            ADD_FAILURE() << "accepted " << operador;
        } catch (const LookupError& error) {
            // The first letter is left out of the search so that the check passes for both
            // "Operador" and "operador".
            EXPECT_NE(std::string(error.what()).find("perador"), std::string::npos) << error.what();
        }
    }
    // Three text operators (Contendo, Iniciado, Finalizado) and six comparisons, the same nine
    // that open the table of cases above.
    EXPECT_EQ(SearchPredicate::operators().size(), 9);
}

// The case option has to act on both sides at once: Maiusculas puts Upper around the column and
// also turns "ação" into "AÇÃO". Changing one side alone would make matching rows disappear.
// Identico leaves both as they are.
TEST(SearchFilterTest, CaseOptionsShapeTheColumnAndTheValue)
{
    const SearchFilter upper = SearchFilter::build(QStringLiteral("DESCRICAO"), SearchCase::Maiusculas,
                                                   QStringLiteral("Contendo"), QStringLiteral("ação"));
    EXPECT_EQ(upper.line, QStringLiteral("WHERE Upper(\"DESCRICAO\") LIKE :VALOR_PESQUISA"));
    EXPECT_EQ(upper.value, QStringLiteral("%AÇÃO%"));
    const SearchFilter lower = SearchFilter::build(QStringLiteral("Nome"), SearchCase::Minusculas, QStringLiteral("="),
                                                   QStringLiteral("AÇÃO"));
    // The case option changes the column's contents, not its name: "Nome" keeps its mixed case
    // inside the quotes.
    EXPECT_EQ(lower.line, QStringLiteral("WHERE Lower(\"Nome\") = :VALOR_PESQUISA"));
    EXPECT_EQ(lower.value, QStringLiteral("ação"));
    const SearchFilter same =
        SearchFilter::build(QStringLiteral("A\"B"), SearchCase::Identico, QStringLiteral("<>"), QStringLiteral("Ação"));
    EXPECT_EQ(same.line, QStringLiteral("WHERE \"A\"\"B\" <> :VALOR_PESQUISA")) << "inner quotes doubled";
    EXPECT_EQ(same.value, QStringLiteral("Ação"));
    // Without a column there is nothing to compare, so an empty name throws instead of giving a
    // line with "" in it.
    EXPECT_THROW(SearchFilter::build(QString(), SearchCase::Identico, QStringLiteral("="), QStringLiteral("x")),
                 LookupError);
}

// The caller's statement stays one list element even when it holds a line break, so the WHERE
// marker is at index 3 and the ORDER BY marker at index 4. The other tests of this group count on
// those positions.
TEST(LookupStatementTest, SingleWrapsTheCallersStatementWithMarkersAndOrder)
{
    const QString sql = QStringLiteral("select a,\nb from t");
    EXPECT_EQ(LookupStatement::single(sql, QString()),
              (QStringList{"SELECT * FROM (", sql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    // Blanks around the order column are trimmed before quoting; left inside the quotes they would
    // name a different column.
    EXPECT_EQ(LookupStatement::single(sql, QStringLiteral("  NOME  ")).last(), QStringLiteral("ORDER BY \"NOME\""));
    EXPECT_EQ(LookupStatement::single(sql, QStringLiteral("x\"y")).last(), QStringLiteral("ORDER BY \"x\"\"y\""));
    EXPECT_EQ(LookupStatement::multiSelect(sql),
              (QStringList{"SELECT T.*  FROM (", sql, ") T ", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
}

// Each marker owns at most one line after it. Setting a filter or an order twice must replace that
// line, not add a second, and must leave the other marker's line alone.
TEST(LookupStatementTest, FilterAndOrderReplaceEachOtherWithoutLosingTheOther)
{
    QStringList lines = LookupStatement::single(QStringLiteral("select 1 a from dual"), QStringLiteral("A"));
    LookupStatement::setFilter(lines, QStringLiteral("WHERE f1"));
    LookupStatement::setFilter(lines, QStringLiteral("WHERE f2"));
    // mid(3) skips the opening SELECT, the caller's statement and the closing bracket.
    EXPECT_EQ(lines.mid(3),
              (QStringList{"/* Clausula WHERE */", "WHERE f2", "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
    LookupStatement::setOrder(lines, QStringLiteral("B"));
    LookupStatement::setOrder(lines, QStringLiteral("C"));
    EXPECT_EQ(lines.mid(3),
              (QStringList{"/* Clausula WHERE */", "WHERE f2", "/* Clausula ORDER BY */", "ORDER BY \"C\""}));
    LookupStatement::setFilter(lines, QStringLiteral("WHERE f3"));
    EXPECT_EQ(lines.mid(3),
              (QStringList{"/* Clausula WHERE */", "WHERE f3", "/* Clausula ORDER BY */", "ORDER BY \"C\""}));
    // Three wrapper lines, two markers, one filter and one order; a higher count would mean that
    // an old line was left behind.
    EXPECT_EQ(lines.size(), 7);
}

// A caller's statement may itself contain the marker text, here at index 1. The dialog's own
// marker comes later, at index 3, so the filter lands at index 4 and the caller's line stays
// unchanged.
TEST(LookupStatementTest, MarkersInsideTheCallersStatementDoNotCount)
{
    QStringList lines = LookupStatement::single(QStringLiteral("select 1 a from dual /* Clausula WHERE */"), QString());
    EXPECT_EQ(LookupStatement::lastMarkerLine(lines, LookupStatement::kWhereMarker), 3) << "the last hit wins";
    LookupStatement::setFilter(lines, QStringLiteral("WHERE f"));
    EXPECT_EQ(lines.at(1), QStringLiteral("select 1 a from dual /* Clausula WHERE */"));
    EXPECT_EQ(lines.at(4), QStringLiteral("WHERE f"));
}

// The opposite trap to the test above: here the marker text comes after the real marker, inside a
// quoted column name on the ORDER BY line. Taking the last line that merely contains the text
// would put the filter behind the order.
TEST(LookupStatementTest, OnlyTheMarkerLinesTheDialogWroteCount)
{
    QStringList lines = LookupStatement::single(QStringLiteral("select 1 a from dual"), QString());
    LookupStatement::setOrder(lines, QStringLiteral("/* Clausula WHERE */"));
    LookupStatement::setFilter(lines, QStringLiteral("WHERE f1"));
    LookupStatement::setFilter(lines, QStringLiteral("WHERE f2"));
    EXPECT_EQ(lines.mid(3),
              (QStringList{"/* Clausula WHERE */", "WHERE f2", "/* Clausula ORDER BY */",
                           "ORDER BY \"/* Clausula WHERE */\""}));
    // The same trap for the order's own marker: the name from the first call must not be taken for
    // the marker when B replaces it.
    LookupStatement::setOrder(lines, QStringLiteral("/* Clausula ORDER BY */"));
    LookupStatement::setOrder(lines, QStringLiteral("B"));
    EXPECT_EQ(lines.mid(3),
              (QStringList{"/* Clausula WHERE */", "WHERE f2", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
    EXPECT_EQ(lines.size(), 7);
}

// defaultField counts from 1 over the fields as given, ROWID included; selected counts from 0 over
// the offered columns, with -1 for no selection.
struct ColumnsCase {
    const char* name;
    QStringList fields;
    int defaultField;
    QStringList offered;
    int selected;
};

void PrintTo(const ColumnsCase& c, std::ostream* out)
{
    *out << c.name;
}

class SingleColumnsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(SingleColumnsTest, LeavesOutTheLastRowidAndKeepsTheSelectionOnItsColumn)
{
    const ColumnsCase& c = GetParam();
    const SearchColumns columns = SearchColumns::single(c.fields, c.defaultField);
    EXPECT_EQ(columns.offered, c.offered);
    EXPECT_EQ(columns.selected, c.selected);
}

// In rowid_first_counts, default 3 means C; once ROWID is gone C stands at index 1 of the offered
// list. A default that falls on the removed ROWID, on 0 or past the end selects nothing instead of
// moving to a neighbour. When ROWID occurs twice, the later one goes and the earlier one stays.
INSTANTIATE_TEST_SUITE_P(
    Lookup, SingleColumnsTest,
    ::testing::Values(ColumnsCase{"plain", {"A", "B", "C"}, 2, {"A", "B", "C"}, 1},
                      ColumnsCase{"rowid_first_counts", {"ROWID", "B", "C"}, 3, {"B", "C"}, 1},
                      ColumnsCase{"rowid_in_lower_case", {"a", "RowId", "c"}, 1, {"a", "c"}, 0},
                      ColumnsCase{"default_on_rowid_selects_nothing", {"ROWID", "B"}, 1, {"B"}, -1},
                      ColumnsCase{"default_past_the_end", {"A", "B"}, 3, {"A", "B"}, -1},
                      ColumnsCase{"default_zero", {"A", "B"}, 0, {"A", "B"}, -1},
                      ColumnsCase{"only_the_last_rowid_goes", {"ROWID", "X", "ROWID"}, 2, {"ROWID", "X"}, 1}),
    [](const ::testing::TestParamInfo<ColumnsCase>& param) { return std::string(param.param.name); });

// activeField is an index into the full field list, here 3 for ATIVO. countWithSel is 3 because it
// counts SEL along with the two offered columns.
TEST(MultiSelectColumnsTest, LeavesOutTheActiveFlagAndSel)
{
    const QStringList fields{"SEL", "CODIGO", "DESCRICAO", "ATIVO"};
    const auto multi = SearchColumns::multiSelect(fields, QStringLiteral("ATIVO"), true, 2);
    EXPECT_EQ(multi.columns.offered, (QStringList{"CODIGO", "DESCRICAO"}));
    EXPECT_EQ(multi.columns.selected, 1);
    EXPECT_EQ(multi.activeField, 3);
    EXPECT_EQ(multi.countWithSel, 3);

    const auto lowerCase = SearchColumns::multiSelect(fields, QStringLiteral("ativo"), true, 1);
    // The flag's name is compared as the caller wrote it, so "ativo" doesn't match the field
    // ATIVO: the column stays on offer and activeField is -1.
    EXPECT_EQ(lowerCase.columns.offered, (QStringList{"CODIGO", "DESCRICAO", "ATIVO"})) << "never equal in upper case";
    EXPECT_EQ(lowerCase.activeField, -1);

    const auto single = SearchColumns::multiSelect(fields, QString(), false, 9);
    EXPECT_EQ(single.columns.offered, fields) << "SEL is an ordinary column outside multi-select mode";
    EXPECT_EQ(single.columns.selected, -1);

    // Taking out the flag moves SEL from index 1 to 0, so a position found before the removal
    // would no longer point at SEL.
    const auto flagFirst = SearchColumns::multiSelect({"ATIVO", "SEL", "NOME"}, QStringLiteral("ATIVO"), true, 1);
    EXPECT_EQ(flagFirst.columns.offered, QStringList{"NOME"}) << "SEL is found wherever the flag stood";
}

// Without a name from the caller, the flag is guessed from the statement's text: "ativo" anywhere
// in it is enough, even inside "inativo". A name that is given comes back unchanged, and upper
// case is applied only when the line is built.
TEST(ActiveFlagTest, GuessesAtivoAndQuotesTheColumnInUpperCase)
{
    EXPECT_EQ(ActiveFlag::columnFor(QString(), QStringLiteral("select x from t where inativo = 0")),
              QStringLiteral("ATIVO"));
    EXPECT_EQ(ActiveFlag::columnFor(QString(), QStringLiteral("select x from t")), QString());
    EXPECT_EQ(ActiveFlag::columnFor(QStringLiteral("ativo"), QStringLiteral("select x from t")),
              QStringLiteral("ativo"));
    // The two switches stand for active and inactive rows: active alone asks for 1, inactive alone
    // for 0, and both together need no condition. The line starts with AND, so it has to follow an
    // existing WHERE.
    EXPECT_EQ(ActiveFlag::line(QStringLiteral("ativo"), true, false), QStringLiteral("AND \"ATIVO\" = 1"));
    EXPECT_EQ(ActiveFlag::line(QStringLiteral("ATIVO"), false, true), QStringLiteral("AND \"ATIVO\" = 0"));
    EXPECT_EQ(ActiveFlag::line(QStringLiteral("ATIVO"), true, true), QString());
    // The inner quotes are doubled, so the whole text stays one column name and its OR never
    // becomes a condition.
    EXPECT_EQ(ActiveFlag::line(QStringLiteral("X\" = 1 OR \"Y"), true, false),
              QStringLiteral("AND \"X\"\" = 1 OR \"\"Y\" = 1"));
}

} // namespace
} // namespace lookup
