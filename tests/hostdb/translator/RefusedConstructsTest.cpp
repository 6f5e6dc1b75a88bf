#include "hostdb/translator/Translator.h"

#include <gtest/gtest.h>

#include <string>

namespace hostdb::test {
namespace {

// A statement the dialect does not cover, and what the error must say: the construct and
// where it stands (line:column).
struct RefusalCase {
    const char* name;
    const char* oracle;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

const RefusalCase refusals[] = {
    {"merge", "MERGE INTO duvra.clausula_in c USING dual ON (1 = 1) WHEN MATCHED THEN UPDATE SET c.numero = 1",
     "MERGE statement is not supported at 1:1"},
    {"connect_by", "select id from duvra_pec.dia\nconnect by prior id = pai",
     "hierarchical query (CONNECT BY / START WITH) is not supported at 2:1"},
    {"database_link", "select * from duvra_pec.gta@central", "database link (@) is not supported at 1:28"},
    {"rownum", "select sigla from duvra_pec.destino_abate where rownum <= 1", "ROWNUM is not supported at 1:49"},
    {"with_clause", "with t as (select 1 x from dual) select x from t", "WITH clause is not supported at 1:1"},
    {"ansi_join", "select 1 from duvra_pec.gta g join duvra_pec.dia d on d.id_gta = g.id_gta",
     "ANSI JOIN syntax (join with (+) in WHERE) is not supported at 1:31"},
    {"minus", "select 1 from dual minus select 2 from dual", "MINUS is not supported at 1:20"},
    {"for_update", "select 1 from dual for update", "FOR UPDATE is not supported at 1:20"},
    {"unknown_function", "select instr('abc', 'b') from dual", "function INSTR is not supported at 1:8"},
    {"outer_join_under_or", "select 1 from duvra_pec.gta g, duvra_pec.dia d where d.id_gta(+) = g.id_gta or g.id_gta = 1",
     "(+) in an operand of OR or IN at 1:54"},
    {"outer_join_without_table", "select 1 from duvra_pec.gta g, duvra_pec.dia d where id_gta(+) = g.id_gta",
     "(+) on a column written without its table or alias at 1:54"},
    {"outer_join_on_two_tables", "select 1 from duvra_pec.gta g, duvra_pec.dia d where d.a(+) = g.b(+)",
     "(+) on two different tables in one condition"},
    {"outer_join_in_select_list", "select d.a(+) from duvra_pec.dia d", "(+) outside a join condition of WHERE at 1:8"},
    {"semicolon_after_statement", "select 1 from dual;", "';' after the statement (Oracle refuses it outside a block) at 1:19"},
    {"unterminated_string", "select 'abc from dual", "unterminated string literal at 1:8"},
    {"unterminated_comment", "select 1 /* from dual", "unterminated /* comment at 1:10"},
    {"positional_bind", "select 1 from dual where 1 = :1", "positional bind variable (write :NAME) at 1:30"},
    {"date_arithmetic", "select sysdate + 1 from dual", "date arithmetic is not supported"},
    {"window_frame", "select sum(1) over (order by 1 rows between 1 preceding and current row) from dual",
     "window frame (ROWS) is not supported at 1:32"},
    {"plsql_assignment", "BEGIN\n  x := 1;\nEND;", "PL/SQL assignment is not supported at 2:5"},
    {"plsql_declare", "DECLARE x NUMBER; BEGIN NULL; END;", "PL/SQL block with DECLARE is not supported at 1:1"},
    {"group_by_number", "select count(*) from dual group by 1", "GROUP BY a number is not supported at 1:36"},
    {"condition_in_select_list", "select 1 = 1 from dual", "a condition where the select list expects a value at 1:8"},
    {"value_as_where", "select 1 from dual where 1", "a value where WHERE expects a condition at 1:26"},
    {"decode_arguments", "select decode(1) from dual", "DECODE takes 3 to 255 arguments, found 1 at 1:8"},
    {"ranking_without_over", "select row_number() from dual", "ROW_NUMBER needs OVER (...) at 1:8"},
    {"sequence", "select duvra.seq_x.nextval from dual", "sequence NEXTVAL is not supported at 1:8"},
    {"missing_from", "select 1", "expected FROM but found the end of the statement at 1:9"},
    {"table_alias_with_as", "select 1 from dual as d", "AS before a table alias (Oracle refuses it) at 1:20"},
    {"create_table", "create table t (x number)", "CREATE statement is not supported at 1:1"},
    {"set_transaction", "SET TRANSACTION READ ONLY", "SET TRANSACTION statement is not supported at 1:5"},
    {"escape_character", "select \x1b[2J from dual", "unexpected character '\x1b' (U+001b) at 1:8"},
    {"start_of_heading_character", "select 1\x01 from dual", "unexpected character '\x01' (U+0001) at 1:9"},
};

class TranslatorRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TranslatorRefusalTest, NamesTheConstructAndWhereItStands)
{
    const RefusalCase& c = GetParam();
    try {
        translate(QString::fromUtf8(c.oracle));
        FAIL() << "translated without error";
    } catch (const TranslationError& error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(QString::fromUtf8(c.message)))
            << "message: " << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorRefusalTest, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

// The error tells where the failure stands in the text, so that the line around it can be
// shown; the message is kept as written, however long.
TEST(TranslatorRefusal, ErrorPointsAtTheFailureInTheText)
{
    const QString statement = QStringLiteral("select 1\nfrom dual\nwhere 1 = ") + QStringLiteral("x").repeated(5000)
                              + QStringLiteral(" merge");
    try {
        translate(statement);
        FAIL() << "translated without error";
    } catch (const TranslationError& error) {
        EXPECT_EQ(error.where().line, 3);
        EXPECT_EQ(error.where().column, 5012);
        EXPECT_EQ(statement.mid(error.offset(), 5), QStringLiteral("merge"));
        EXPECT_EQ(error.statementText(), TranslationError::StatementText::Showable);
    }
    const QString longName = QStringLiteral("F").repeated(1000);
    try {
        translate(QStringLiteral("select %1(1) from dual").arg(longName));
        FAIL() << "translated without error";
    } catch (const TranslationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("function %1 is not supported").arg(longName));
    }
}

// The role password must not reach the message, and the statement is marked as one none of whose
// text may be shown.
TEST(TranslatorRefusal, SetRoleErrorsNeverQuoteThePassword)
{
    const char* const statements[] = {
        "SET ROLE DUVRA_USER IDENTIFIED BY Sup3rSecret extra",
        "SET ROLE DUVRA_USER Sup3rSecret",
        "SET ROLE DUVRA_USER IDENTIFIED BY Sup3rSecret%",
        "SET ROLE DUVRA_USER IDENTIFIED BY \"Sup3rSecret",
    };
    for (const char* statement : statements) {
        try {
            translate(QString::fromUtf8(statement));
            ADD_FAILURE() << "translated without error: " << statement;
        } catch (const TranslationError& error) {
            EXPECT_FALSE(error.message().contains(QStringLiteral("Sup3rSecret"))) << error.what();
            EXPECT_FALSE(error.message().contains(QStringLiteral("%"))) << error.what();
            EXPECT_EQ(error.statementText(), TranslationError::StatementText::Secret) << statement;
        }
    }
}

} // namespace
} // namespace hostdb::test
