/*
 * Feeds generated statements to the translator in two ways. The table from deepCases() goes
 * through translateUncached alone: a row with an empty message must translate, and one with text
 * must throw a TranslationError containing it. The chains of TranslatorLongChains also run on a
 * test database, where the value that comes back shows whether an operand was lost or regrouped.
 * Both build their input with repeated(), so the counts in the tables decide on which side of a
 * limit a statement falls.
 */
#include "TranslatorTestDatabase.h"

#include "hostdb/translator/Translator.h"

#include <gtest/gtest.h>

#include <string>

// Statements nested or chained far beyond anything written by hand. Each level of nesting costs
// stack in the parser, the emitter and the tree's destructor, so nesting has a limit with a
// clear error; operator chains lean left and are handled in loops, whatever their length, and
// refused with the translator's message where SQLite would refuse them (SqliteLimitsTest). Under
// AddressSanitizer a stack overflow here shows as a crash, not a failed expectation.
namespace hostdb::test {
namespace {

// Repeats the fragment with its blanks: "- " keeps the minus signs apart, where "--" would start a
// comment.
QString repeated(const char* text, int times)
{
    return QString::fromUtf8(text).repeated(times);
}

struct DeepCase {
    const char* name;
    QString oracle;
    const char* message; // empty: the statement translates
};

void PrintTo(const DeepCase& c, std::ostream* out)
{
    *out << c.name;
}

// The columns in the messages can be worked out. In parentheses_4500 "select " fills columns 1 to
// 7, so the 200th parenthesis stands at 7 + 200 = 207. In subqueries_and_calls_60_deep the 60
// openings of 12 characters end at column 727, the innermost 1 is at 728 and the 2 of its nvl at
// 731. A message that stops after "1:" or earlier leaves the column open.
std::vector<DeepCase> deepCases()
{
    // 19999 times "1+" and a last 1 make 20000 operands, starting at column 8 of the statement.
    // With sysdate appended, the date error is expected instead of the depth error, and at the
    // start of the chain, not at sysdate.
    const QString chainOf20000 = repeated("1+", 19999) + QStringLiteral("1");
    return {
        {"parentheses_4500",
         QStringLiteral("select ") + repeated("(", 4500) + QStringLiteral("1") + repeated(")", 4500)
             + QStringLiteral(" from dual"),
         "statement nested more than 200 levels deep at 1:207"},
        {"nvl_5000",
         QStringLiteral("select ") + repeated("nvl(", 5000) + QStringLiteral("1") + repeated(", 2)", 5000)
             + QStringLiteral(" from dual"),
         "statement nested more than 200 levels deep at 1:"},
        {"signs_20000", QStringLiteral("select ") + repeated("- ", 20000) + QStringLiteral("1 from dual"),
         "statement nested more than 200 levels deep at 1:"},
        {"not_20000", QStringLiteral("select 1 from dual where ") + repeated("not ", 20000) + QStringLiteral("1 = 1"),
         "statement nested more than 200 levels deep at 1:"},
        {"subqueries_300",
         QStringLiteral("select ") + repeated("(select ", 300) + QStringLiteral("1") + repeated(" from dual)", 300)
             + QStringLiteral(" from dual"),
         "statement nested more than 200 levels deep at 1:"},
        {"nesting_on_a_later_line",
         QStringLiteral("select 1\nfrom dual\nwhere 1 = ") + repeated("(", 300) + QStringLiteral("1")
             + repeated(")", 300),
         "statement nested more than 200 levels deep at 3:"},
        {"parentheses_within_the_limit",
         QStringLiteral("select ") + repeated("(", 190) + QStringLiteral("1") + repeated(")", 190)
             + QStringLiteral(" from dual"),
         ""},
        {"subqueries_and_calls_60_deep",
         QStringLiteral("select ") + repeated("(select nvl(", 60) + QStringLiteral("1")
             + repeated(", 2) from dual)", 60) + QStringLiteral(" from dual"),
         "statement nested too deeply for the host database (SQLite's parser would need 488 stack entries, it has "
         "100) at 1:731"},
        {"scalar_subqueries_in_select_lists_60_deep",
         QStringLiteral("select ") + repeated("(select ", 60) + QStringLiteral("1") + repeated(" from dual)", 60)
             + QStringLiteral(" from dual"),
         "statement nested too deeply for the host database"},
        {"sum_of_20000_terms", QStringLiteral("select ") + chainOf20000 + QStringLiteral(" from dual"),
         "expression too deep or too long for the host database (SQLite's expression tree would be 20000 levels high, "
         "at most 1000) at 1:8"},
        {"product_and_quotient_of_20000_terms",
         QStringLiteral("select 1") + repeated("*2/1", 10000) + QStringLiteral(" from dual"),
         "statement nested too deeply for the host database"},
        {"concatenation_of_20000_terms",
         QStringLiteral("select 'a'") + repeated("||'b'", 20000) + QStringLiteral(" from dual"), ""},
        {"and_chain_of_20000_conditions",
         QStringLiteral("select 1 from duvra_pec.gta g, duvra_pec.dia d where d.id_gta(+) = g.id_gta")
             + repeated(" and g.id_gta = 1", 20000),
         "expression too deep or too long for the host database"},
        {"or_chain_of_20000_conditions",
         QStringLiteral("select 1 from dual where 1 = 1") + repeated(" or 1 = 2", 20000),
         "expression too deep or too long for the host database"},
        {"date_arithmetic_deep_in_a_chain",
         QStringLiteral("select ") + chainOf20000 + QStringLiteral(" + sysdate from dual"),
         "date arithmetic is not supported at 1:8"},
    };
}

class TranslatorDeepStatementTest : public ::testing::TestWithParam<DeepCase> {};

TEST_P(TranslatorDeepStatementTest, TranslatesOrRefusesWithoutExhaustingTheStack)
{
    const DeepCase& c = GetParam();
    try {
        const TranslatedStatement translation = translateUncached(c.oracle);
        // Reached when nothing was thrown, so a row that expects an error fails here.
        EXPECT_STREQ(c.message, "") << "translated without error";
        EXPECT_TRUE(translation.sql.startsWith(QStringLiteral("SELECT "))) << translation.sql.left(80).toStdString();
    } catch (const TranslationError& error) {
        // Has to come before the check below: a string contains the empty string, so an unexpected
        // error would otherwise pass.
        ASSERT_STRNE(c.message, "") << error.what();
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(QString::fromUtf8(c.message)))
            << "message: " << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorDeepStatementTest, ::testing::ValuesIn(deepCases()),
                         [](const ::testing::TestParamInfo<DeepCase>& param) { return std::string(param.param.name); });

// Chains of one operator as long as SQLite's own shell takes them run on SQLite: the
// translation adds no parentheses, so a chain costs SQLite's parser no depth.
TEST(TranslatorLongChains, RunOnSqlite)
{
    struct Chain {
        const char* name;
        QString oracle;
        // Rows are compared as text, so numbers are written as strings too; a chain must give
        // exactly one row.
        const char* row;
    };
    // The expected rows change if an operand is lost or regrouped. 1000 less 249 ones is 751,
    // while grouping to the right would give 1000 - 1 = 999. 249 times 2 * 3 is 1494. In the or
    // chain 249 false conditions come before the one true condition at the end, so losing that one
    // gives no row.
    const Chain chains[] = {
        {"sum_of_250_terms", QStringLiteral("select 1") + repeated(" + 1", 249) + QStringLiteral(" from dual"), "250"},
        {"differences_lean_left", QStringLiteral("select 1000") + repeated(" - 1", 249) + QStringLiteral(" from dual"),
         "751"},
        {"products_and_sums", QStringLiteral("select 0") + repeated(" + 2 * 3", 249) + QStringLiteral(" from dual"),
         "1494"},
        {"or_of_250_conditions",
         QStringLiteral("select 'found' from dual where 1 = 2") + repeated(" or 1 = 2", 248)
             + QStringLiteral(" or 1 = 1"),
         "found"},
        {"and_of_250_conditions", QStringLiteral("select 'found' from dual where 1 = 1") + repeated(" and 1 = 1", 249),
         "found"},
        // ORA_CONCAT takes 100 operands; more are grouped, a level per hundredfold.
        {"concatenation_of_20000_terms",
         QStringLiteral("select length('a'") + repeated(" || 'b'", 19999) + QStringLiteral(") from dual"), "20000"},
    };
    for (const Chain& chain : chains) {
        // A new database for each chain, so none depends on an earlier one.
        TranslatorTestDatabase database;
        // Catching inside the loop reports a failing chain by name and still runs the chains after
        // it.
        try {
            EXPECT_EQ(database.run(chain.oracle).rows, std::vector<QString>{QString::fromUtf8(chain.row)})
                << chain.name;
        } catch (const std::exception& error) {
            ADD_FAILURE() << chain.name << ": " << error.what();
        }
    }
}

} // namespace
} // namespace hostdb::test
