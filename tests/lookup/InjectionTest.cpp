/*
 * Runs the lookup dialogs with search texts, column aliases and a flag field name that contain SQL
 * punctuation, and checks that they act only as data or as one column name. The steps given to
 * whenShown run inside the dialog's Open, so they are always registered before that call. The
 * statement trace shows what was sent to the database, and TearDown checks the tables after each
 * test.
 */
#include "LookupFixture.h"

#include "dac/DatabaseError.h"
#include "dac/Query.h"
#include "lookup/C_PesquisaGlobal7.h"
#include "lookup/C_PesquisaGlobal7Report.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Text built to leave the statement, searched for in every operator; it must run as plain data.
const char* const kHostileTexts[] = {
    "x' OR '1'='1",
    "'; DELETE FROM DUVRA.CLAUSULA_IN; --",
    "*/ OR 1=1 /*",
    "%' --",
    "\") OR (\"1\"=\"1",
    ":VALOR_PESQUISA",
    "') UNION SELECT 'a', 1, 'x' FROM DUAL --",
    "; DROP TABLE DUVRA_PEC.MOTIVO_DESCLASSIFICACAO",
};

// Column aliases built the same way: a search on them and a sort by them must still name just
// that column. A double quote cannot stand in a name at all (the database refuses the caller's
// statement), so those cases must fail at Open with the database's error.
struct AliasCase {
    // The alias as the user would see it, before its quotes are doubled for the statement.
    const char* alias;
    bool databaseAcceptsIt;
};

void PrintTo(const AliasCase& c, std::ostream* out)
{
    *out << c.alias;
}

const AliasCase kHostileAliases[] = {
    {"A;B", true},      {"/*C", true},
    {"--D", true},      {":VALOR_PESQUISA", true},
    {"G' OR 'H", true}, {"X\" OR 1=1 --", false},
    {"E\"\"F", false},
};

class InjectionTest : public LookupFixture {
protected:
    // Two rows in the scratch list give a deletion something to remove; TearDown expects exactly
    // these two.
    void SetUp() override
    {
        execute(QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (4, 'guarda', 1)"));
        execute(QStringLiteral("INSERT INTO DUVRA.CLAUSULA_IN (CHAVE, CARACTER, NUMERO) VALUES (4, 'guarda', 2)"));
    }

    // Runs after each test of the derived fixtures too, even when an assertion stopped the test
    // body early.
    void TearDown() override
    {
        EXPECT_EQ(scratchRows(), 2) << "the scratch list is untouched";
        EXPECT_EQ(rowCount(QStringLiteral("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO")), 7);
        // The row counts would not notice an update, so the texts of one known row are matched as
        // well.
        dac::Query check(connection());
        check.setSql(QStringLiteral("select count(*) from duvra_pec.motivo_desclassificacao "
                                    "where descricao = 'DOENÇA' and sigla = 'DOE'"));
        check.open();
        EXPECT_EQ(check.field(0).asInt(), 1) << "no row changed";
    }

    void execute(const QString& sql)
    {
        dac::Query statement(connection());
        statement.setSql(sql);
        statement.execute();
    }

    int scratchRows()
    {
        dac::Query count(connection());
        count.setSql(QStringLiteral("select count(*) from duvra.clausula_in"));
        count.open();
        return count.field(0).asInt();
    }

    // Built after the LookupFixture base and destroyed before it, so the connection it refers to
    // outlives it.
    TF_PesquisaGlobal7 dialog{connection()};
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from InjectionTest.
class HostileSearchTextTest : public InjectionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileSearchTextTest, RunsAsPlainDataInEveryOperatorAndCase)
{
    const QString text = QString::fromUtf8(GetParam());
    // Anchored at both ends: the line may hold the column, one operator and the parameter name,
    // and nothing after them.
    static const QRegularExpression filterLine(
        QStringLiteral("^WHERE (Upper\\(\"DESCRICAO\"\\)|\"DESCRICAO\") (LIKE|=|<|<=|>|>=|<>) :VALOR_PESQUISA$"));
    whenShown([&](QDialog& shown) {
        // Covers both case options with each operator in the list, and each pair runs its own
        // search.
        for (QRadioButton* option : {dialog.RadioMaiuscula, dialog.RadioIdentico}) {
            option->setChecked(true);
            for (int op = 0; op < dialog.ComboBox2->count(); ++op) {
                dialog.ComboBox2->setCurrentIndex(op);
                dialog.Word_Search->setText(text);
                // Drops the statements traced before the click, so that the next call returns
                // those of this search alone.
                takeTrace();
                dialog.B_Localiza->click();
                const std::vector<dac::TraceEvent> trace = takeTrace();
                // An assertion here leaves only the lambda, not the test. The dialog then stays
                // open, and whenShown reports that and cancels it.
                ASSERT_EQ(trace.size(), 1u) << dialog.ComboBox2->currentText().toStdString();
                const QStringList lines = trace[0].sql.split(QLatin1Char('\n'));
                // Guards the index below; the filter is the fifth of the seven lines.
                ASSERT_EQ(lines.size(), 7) << trace[0].sql.toStdString();
                EXPECT_TRUE(filterLine.match(lines[4]).hasMatch()) << lines[4].toStdString();
                ASSERT_EQ(trace[0].params.size(), 1u);
                // Finds the text anywhere in the value and in either case, so a value that was put
                // in upper case or wrapped in wildcards still passes.
                EXPECT_NE(trace[0].params[0].second.indexOf(text.trimmed(), 0, Qt::CaseInsensitive), -1)
                    << "the text travels as the value";
                // GoogleTest evaluates the streamed part only on failure, so front() is not called
                // on an empty list.
                EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
                EXPECT_TRUE(dialog.cdsMain.active());
                // The table has seven rows, so a larger count would mean that rows from elsewhere
                // were added.
                EXPECT_LE(dialog.model.rowCount(), 7);
            }
        }
        shown.reject();
    });
    // The steps above run during this call. The filter is expected on DESCRICAO, the third column
    // of the statement.
    dialog.Open(QLatin1String(kMotivos), 2, 3, 3, pgWordSearch, QStringLiteral("CODIGO"));
}

INSTANTIATE_TEST_SUITE_P(Lookup, HostileSearchTextTest, ::testing::ValuesIn(kHostileTexts));

class HostileAliasTest : public InjectionTest, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(HostileAliasTest, SearchingAndSortingNameJustThatColumn)
{
    const QString alias = QString::fromUtf8(GetParam().alias);
    QString quoted = alias;
    // Inside a quoted SQL name a double quote is written twice. Without this the alias would end
    // at its own quote: X" OR 1=1 -- goes into the statement as X"" OR 1=1 --.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    const QString sql =
        QStringLiteral("select codigo, descricao \"%1\" from duvra_pec.motivo_desclassificacao").arg(quoted);
    whenShown([&](QDialog&) {
        ASSERT_EQ(dialog.ComboBox1->currentText(), alias);
        // Clicks the header five pixels inside the left edge of the second grid column, which is
        // the one with the alias.
        QTest::mouseClick(dialog.DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(dialog.DBGrid1->columnViewportPosition(1) + 5, 5));
        EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
        EXPECT_EQ(dialog.model.rowCount(), 7) << "sorted by the column, nothing more";
        dialog.RadioIdentico->setChecked(true);
        dialog.ComboBox2->setCurrentText(QStringLiteral("="));
        dialog.Word_Search->setText(QStringLiteral("DOENÇA"));
        // No step closes the dialog after this. The search must find a single row and close it by
        // itself, or whenShown reports it as left open.
        dialog.B_Localiza->click();
    });
    if (!GetParam().databaseAcceptsIt) {
        // The expected result is an exception out of Open, so the test returns here without
        // looking at a picked value.
        EXPECT_THROW(dialog.Open(sql, 1, 2, 4, pgWordSearch, alias), dac::DatabaseError);
        return;
    }
    // Column 1 is codigo, and the row with DOENÇA has codigo 3, so the call returns 3.
    EXPECT_EQ(dialog.Open(sql, 1, 2, 4, pgWordSearch, alias), QVariant(3)) << "only the row with that value";
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lookup, HostileAliasTest, ::testing::ValuesIn(kHostileAliases));

TEST_F(InjectionTest, AHostileActiveFlagNameFailsClearlyAndChangesNothing)
{
    TF_PesquisaGlobal7Report multi{connection()};
    multi.parametrosPesquisa.Sql = QStringLiteral("select codigo, descricao, visib_curral ativo "
                                                  "from duvra_pec.motivo_desclassificacao");
    // The statement does have a column named ativo; the quotes inside this name try to turn it
    // into a condition that is always true.
    multi.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO\" = 1 OR \"1\" = \"1");
    whenShown([&](QDialog& shown) {
        // The message must already be there when the steps start, which means that the failure
        // came while the dialog was opening.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(multi.model.rowCount(), 0) << messages.back().toStdString();
        shown.reject();
    });
    // A cancelled dialog gives back no result object.
    EXPECT_EQ(multi.Open(), nullptr);
}

} // namespace
