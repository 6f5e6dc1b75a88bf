/*
 * Finds by bisection how many levels of a statement shape the translator accepts, then checks that
 * number against SQLite. A Shape builds the Oracle text for a given level, translates() tells
 * whether the translator takes it, and prepareError() gives SQLite's verdict on the resulting SQL.
 * One level past the limit the normal translation throws, so uncheckedTranslation() goes through
 * tokenizer, parser and emitter directly to let SQLite fail by itself. Both sides must change
 * their answer at the same level.
 */
#include "TranslatorTestDatabase.h"

#include "hostdb/translator/Emitter.h"
#include "hostdb/translator/Parser.h"
#include "hostdb/translator/Tokenizer.h"
#include "hostdb/translator/Translator.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The translator's limits are SQLite's own. For each kind of nesting or chaining, the deepest
// statement the translator takes runs on SQLite, and one level more is refused by the translator,
// with its place in the text, exactly where SQLite itself would fail with its own message.
namespace hostdb::test {
namespace {

// Which of SQLite's limits a shape is meant to meet: the stack of its parser, filled by constructs
// still open, or the height of the expression tree, which a long chain of + or AND raises without
// any nesting in the text. It decides the search range and the messages expected.
enum class Limit { ParserStack, ExpressionHeight };

struct Shape {
    const char* name;
    Limit limit;
    // Once one level is refused, the deeper ones must be refused too, or the bisection would find
    // a wrong boundary.
    std::function<QString(int)> oracle; // the statement nested or chained `levels` deep
};

void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.name;
}

QString repeated(const char* text, int times)
{
    return QString::fromUtf8(text).repeated(times);
}

// nvl(0, nvl(0, ... 1)) `levels` deep: each level one call argument after the first.
QString nvlChain(int levels)
{
    // nvlChain(2) gives nvl(0, nvl(0, 1)), and nvlChain(0) is just 1.
    return repeated("nvl(0, ", levels) + QStringLiteral("1") + repeated(")", levels);
}

std::vector<Shape> shapes()
{
    using L = Limit;
    // Puts the nvl chain at one place of a statement, so that the shape measures what that place
    // itself adds to the parser's stack. The lambda keeps the bare pointers, so the texts must
    // outlive it, as string literals do.
    const auto around = [](const char* before, const char* after) {
        return [before, after](int n) { return QString::fromUtf8(before) + nvlChain(n) + QString::fromUtf8(after); };
    };
    return {
        {"nvl_in_the_first_argument", L::ParserStack,
         [](int n) { return "select " + repeated("nvl(", n) + "1" + repeated(", 2)", n) + " from dual"; }},
        {"nvl_in_the_second_argument", L::ParserStack, around("select ", " from dual")},
        {"case_in_then", L::ParserStack,
         [](int n) {
             return "select " + repeated("case when 1 = 1 then ", n) + "1" + repeated(" end", n) + " from dual";
         }},
        {"case_in_else", L::ParserStack,
         [](int n) {
             return "select " + repeated("case when 1 = 2 then 0 else ", n) + "1" + repeated(" end", n) + " from dual";
         }},
        {"case_in_a_condition", L::ParserStack,
         [](int n) {
             // With n = 1 the condition is case when 1 = 1 then 1 else 0 end = 1. The trailing
             // comparison turns the CASE back into a condition, which the next level out can take
             // after its WHEN.
             return "select 1 from dual where " + repeated("case when ", n) + "1 = 1"
                 + repeated(" then 1 else 0 end = 1", n);
         }},
        {"simple_case_subject", L::ParserStack,
         [](int n) {
             return "select " + repeated("case ", n) + "1" + repeated(" when 1 then 1 end", n) + " from dual";
         }},
        {"decode_in_a_later_result", L::ParserStack,
         [](int n) { return "select " + repeated("decode(1, 2, 0, 1, ", n) + "1" + repeated(")", n) + " from dual"; }},
        {"decode_subject", L::ParserStack,
         [](int n) { return "select " + repeated("decode(", n) + "1" + repeated(", 1, 1)", n) + " from dual"; }},
        {"scalar_subqueries", L::ParserStack,
         [](int n) { return "select " + repeated("(select ", n) + "1" + repeated(" from dual)", n) + " from dual"; }},
        {"subqueries_in_where", L::ParserStack,
         [](int n) {
             return "select 1 from dual where 1 = " + repeated("(select 1 from dual where 1 = ", n) + "1"
                 + repeated(")", n);
         }},
        {"exists", L::ParserStack,
         [](int n) {
             return "select 1 from dual where " + repeated("exists (select 1 from dual where ", n) + "1 = 1"
                 + repeated(")", n);
         }},
        {"in_subqueries", L::ParserStack,
         [](int n) {
             // The innermost list (1) closes the chain, so n = 0 is still a whole statement, with
             // the condition 1 in (1).
             return "select 1 from dual where 1 in " + repeated("(select 1 from dual where 1 in ", n) + "(1)"
                 + repeated(")", n);
         }},
        {"from_subqueries", L::ParserStack,
         [](int n) {
             return "select * from " + repeated("(select * from ", n) + "(select 1 x from dual)" + repeated(")", n);
         }},
        {"products_of_sums", L::ParserStack,
         [](int n) { return "select " + repeated("2 * (1 + ", n) + "1" + repeated(")", n) + " from dual"; }},
        {"signs_of_sums", L::ParserStack,
         [](int n) { return "select " + repeated("-(1 + ", n) + "1" + repeated(")", n) + " from dual"; }},
        {"not_of_and", L::ParserStack,
         [](int n) {
             // NOT binds tighter than AND, so the parentheses have to survive in the SQL, where
             // they stay open until the innermost condition.
             return "select 1 from dual where " + repeated("not (1 = 2 and ", n) + "1 = 1" + repeated(")", n);
         }},
        {"quotients", L::ParserStack, [](int n) { return "select 1" + repeated(" / 1", n) + " from dual"; }},
        {"in_list", L::ParserStack, around("select 1 from dual where 1 in (0, ", ")")},
        {"between", L::ParserStack, around("select 1 from dual where 1 between 0 and ", "")},
        {"like", L::ParserStack, around("select 1 from dual where 'a' not like 'b' escape ", "")},
        {"is_not_null", L::ParserStack, around("select 1 from dual where ", " is not null")},
        {"window_partition", L::ParserStack,
         around("select row_number() over (partition by 1, ", " order by 1) from dual")},
        {"window_order", L::ParserStack,
         around("select row_number() over (partition by 1 order by 1, ", ") from dual")},
        {"group_by", L::ParserStack, around("select count(*) from duvra_pec.lote_abate group by id_lote_abate, ", "")},
        {"having", L::ParserStack,
         around("select count(*) from duvra_pec.lote_abate group by id_lote_abate having ", " = 1")},
        {"order_by", L::ParserStack, around("select 1 from duvra_pec.lote_abate order by id_lote_abate desc, ", "")},
        {"union_member", L::ParserStack,
         around("select 1 x from dual union all select 2 from dual union select ", " from dual")},
        {"outer_join_condition", L::ParserStack,
         around("select 1 from duvra_pec.lote_abate l, duvra_pec.ordem_compra_gado o "
                "where o.id_ordem_compra_gado(+) = l.id_ordem_compra_gado + ",
                "")},
        {"insert_values", L::ParserStack,
         around("insert into duvra.clausula_in (chave, caracter, numero) values (1, 'x', ", ")")},
        {"insert_select", L::ParserStack,
         around("insert into duvra.clausula_in (chave, caracter, numero) select 1, 'x', ", " from dual")},
        {"update_set", L::ParserStack, around("update duvra.clausula_in c set numero = 1, caracter = ", "")},
        {"update_where", L::ParserStack, around("update duvra.clausula_in set numero = 1 where chave = ", "")},
        {"delete_where", L::ParserStack, around("delete duvra.clausula_in c where c.chave = ", "")},
        {"block_argument", L::ParserStack, around("begin duvra.pkg_duvra.set_empresa(", "); end;")},

        {"sum_in_a_select_list", L::ExpressionHeight,
         [](int n) { return "select 1" + repeated(" + 1", n) + " from dual"; }},
        {"or_in_where", L::ExpressionHeight,
         [](int n) { return "select 1 from dual where 1 = 1" + repeated(" or 1 = 2", n); }},
        {"and_in_where_and_on", L::ExpressionHeight,
         [](int n) {
             // Splits the chain between two clauses: with n = 5, two added conditions marked (+)
             // belong to the outer join's ON and three go to WHERE. n - n / 2 keeps the total at n
             // when n is odd.
             return "select 1 from duvra_pec.lote_abate l, duvra_pec.ordem_compra_gado o "
                    "where o.id_ordem_compra_gado(+) = l.id_ordem_compra_gado"
                 + repeated(" and o.codigo_empresa(+) > 0", n / 2) + repeated(" and l.id_lote_abate > 0", n - n / 2);
         }},
        {"sums_in_a_subquery_in_a_sum", L::ExpressionHeight,
         [](int n) {
             // The subquery is the right operand of the last +, so two chains of n additions lie
             // side by side under it.
             return "select 1" + repeated(" + 1", n) + " + (select 1" + repeated(" + 1", n) + " from dual) from dual";
         }},
    };
}

// SQLite's text for the statement, past the translator's limits.
QString uncheckedTranslation(const QString& oracle)
{
    const oracle::Statement statement = oracle::Parser(oracle::Tokenizer(oracle).run()).parseStatement();
    return oracle::Emitter(nullptr).emit(statement).translation.sql;
}

// SQLite's message for the text, empty when it prepares.
QString prepareError(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &statement, nullptr);
    // A failed prepare leaves the statement null, and finalizing null does nothing, so the
    // connection still holds the message read on the next line.
    sqlite3_finalize(statement);
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
}

bool translates(const QString& oracle)
{
    // Another kind of exception is not caught here, so it fails the test instead of counting as a
    // refusal.
    try {
        translateUncached(oracle);
        return true;
    } catch (const TranslationError&) {
        return false;
    }
}

class SqliteLimitsTest : public ::testing::TestWithParam<Shape> {};

TEST_P(SqliteLimitsTest, TheTranslatorRefusesExactlyWhatSqliteRefuses)
{
    const Shape& shape = GetParam();
    const bool stack = shape.limit == Limit::ParserStack;
    // The deepest statement translated: translation fails from some level on.
    int taken = 0;
    // Starting points expected to lie above the limits. The assertion confirms it, since without a
    // refused upper end the search would have nothing to close in on.
    int refused = stack ? 150 : 2000;
    ASSERT_FALSE(translates(shape.oracle(refused))) << "refused at " << refused;
    // taken is a level that translates, or 0 before the first success, and refused is one that
    // does not. If 40 were the deepest, the search would try 75, 37, 56, 46, 41, 39 and 40 and end
    // with 40 and 41 side by side.
    while (refused - taken > 1) {
        const int middle = (taken + refused) / 2;
        (translates(shape.oracle(middle)) ? taken : refused) = middle;
    }
    // Level 0 is not tried by the search, so a shape whose text is refused for a reason other than
    // depth ends up here.
    ASSERT_GT(taken, 0) << "not even one level translates";
    RecordProperty("levels", taken);

    TranslatorTestDatabase database;
    // Preparing is enough, as SQLite meets both limits while it parses the text.
    EXPECT_EQ(prepareError(database.handle(), translateUncached(shape.oracle(taken)).sql), QString())
        << taken << " levels";

    try {
        translateUncached(shape.oracle(taken + 1));
        ADD_FAILURE() << taken + 1 << " levels translated";
    } catch (const TranslationError& error) {
        EXPECT_TRUE(error.message().contains(stack ? QStringLiteral("nested too deeply for the host database")
                                                   : QStringLiteral("too deep or too long for the host database")))
            << error.what();
    }
    // The exact messages tie the test to SQLite's settings: a build with a maximum depth other
    // than 1000 fails here even where the levels agree.
    EXPECT_EQ(prepareError(database.handle(), uncheckedTranslation(shape.oracle(taken + 1))),
              stack ? QStringLiteral("parser stack overflow")
                    : QStringLiteral("Expression tree is too large (maximum depth 1000)"))
        << taken + 1 << " levels";
}

INSTANTIATE_TEST_SUITE_P(Translator, SqliteLimitsTest, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<Shape>& param) { return std::string(param.param.name); });

} // namespace
} // namespace hostdb::test
