/*
 * Drives the lookup dialog through its widgets, keys and mouse against a database, and checks the
 * value that Open returns. A test first registers its steps with whenShown and then calls open(),
 * which returns only after those steps have closed the dialog, unless the statement fails before
 * the window appears. search() runs a query the way a user would, and shownCodigos() reads back
 * what the grid holds. The dialog object lives for one test, so the text and options it keeps
 * between calls matter only where a test opens it more than once.
 */
#include "LookupFixture.h"

#include "dac/DatabaseError.h"
#include "lookup/C_PesquisaGlobal7.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

class SingleLookupTest : public LookupFixture {
protected:
    // Column 2 (CODIGO) is returned; the search starts on DESCRICAO with "Contendo".
    QVariant open(pgStyle style = pgWordSearch, const QString& order = QStringLiteral("CODIGO"),
                  const QString& sql = QLatin1String(kMotivos), int resultField = 2)
    {
        // Field positions count from one, so 2 is the second column of the statement and 4 is
        // already past the end of the three columns of kMotivos.
        return dialog.Open(sql, resultField, 3, 3, style, order);
    }

    // The CODIGO values the grid shows, in its order.
    QList<int> shownCodigos() const
    {
        // The column is looked up by name, so a statement may place CODIGO anywhere. The edit role
        // asks for the value rather than its display text, and toInt would turn a null into 0.
        QList<int> codigos;
        const int column = dialog.cdsMain.fields().indexOf(QStringLiteral("CODIGO"));
        for (int row = 0; row < dialog.model.rowCount(); ++row)
            codigos << dialog.model.index(row, column).data(Qt::EditRole).toInt();
        return codigos;
    }

    // The operator and the text must be in place before Return, which runs the search at once. The
    // focus has to be in the search box, because the same key in the grid accepts the dialog. A
    // search that finds exactly one row closes the dialog, so steps after such a call find it
    // already hidden.
    void search(const QString& text, const QString& operador = QStringLiteral("Contendo"))
    {
        dialog.ComboBox2->setCurrentText(operador);
        dialog.Word_Search->setText(text);
        dialog.Word_Search->setFocus();
        pressKey(Qt::Key_Return);
    }

    // Built anew for each test, but shared by all the open() calls inside one: the search text and
    // the case option of one call are still there in the next.
    TF_PesquisaGlobal7 dialog{connection()};
};

// The grid starts on its first row, so two Downs lead from CODIGO 1 to 3, and Return in the grid
// acts as OK. The value has to be taken before the table closes, which is why the result and the
// closed table are checked together.
TEST_F(SingleLookupTest, ShowsTheRowsAndReturnsTheResultColumnOfTheCurrentRowOnOk)
{
    whenShown([&](QDialog&) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pesquisa "));
        EXPECT_EQ(shownCodigos(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("DESCRICAO"));
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search) << "the search box gets the focus";
        dialog.DBGrid1->setFocus();
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(open(), QVariant(3));
    EXPECT_FALSE(dialog.cdsMain.active()) << "the table is closed after the call";
    EXPECT_FALSE(dialog.isVisible());
}

// CODIGO is aliased to ROWID to get a hidden column whose values are known. The positions are
// ROWID 1, SIGLA 2 and DESCRICAO 3, while the column list holds only the last two. Position 3 must
// therefore select the second entry of the list, and position 1 must still reach the hidden value.
TEST_F(SingleLookupTest, RowidIsHiddenAndLeftOutOfTheColumnListYetCounted)
{
    const QString sql =
        QStringLiteral("select codigo \"ROWID\", sigla, descricao from duvra_pec.motivo_desclassificacao");
    whenShown([&](QDialog&) {
        EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(dialog.DBGrid1->isColumnHidden(1));
        EXPECT_EQ(dialog.ComboBox1->count(), 2);
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("DESCRICAO")) << "DefaultField 3 counts ROWID";
        search(QStringLiteral("doença"));
    });
    EXPECT_EQ(dialog.Open(sql, 1, 3, 3, pgWordSearch, QString()), QVariant(3)) << "the hidden ROWID can be the result";
}

// Return on a search with a single match is enough to close the dialog, with no OK needed. The
// second open() uses the same dialog object, and its button is enabled from the start because the
// kept text is not empty.
TEST_F(SingleLookupTest, OneRowSearchClosesWithItsValueAndTheTextIsKeptForTheNextCall)
{
    whenShown([&](QDialog&) { search(QStringLiteral("ação"), QStringLiteral("Iniciado")); });
    EXPECT_EQ(open(), QVariant(1)) << "accented lower case finds AÇÃO through Upper";

    whenShown([&](QDialog&) {
        EXPECT_EQ(dialog.Word_Search->text(), QStringLiteral("ação"));
        EXPECT_EQ(dialog.Word_Search->selectedText(), QStringLiteral("ação")) << "the kept text is selected";
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        pressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(open().isValid());
}

// With three matches the dialog cannot choose, so it stays open on record 0, which is CODIGO 2.
// One Down in the grid reaches 3, and this time the OK button is used instead of Return.
TEST_F(SingleLookupTest, SeveralRowsStayOpenOnTheFirstWithTheFocusInTheSearchBox)
{
    whenShown([&](QDialog& shown) {
        search(QStringLiteral("do"));
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shownCodigos(), (QList<int>{2, 3, 5}));
        EXPECT_EQ(dialog.cdsMain.recNo(), 0);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search);
        dialog.DBGrid1->setFocus();
        pressKey(Qt::Key_Down);
        dialog.B_OK->click();
    });
    EXPECT_EQ(open(), QVariant(3));
}

// The last column takes the rest of the grid's width when the columns are narrower, after a
// search as when the dialog opens: a search must not leave a blank strip at the right.
TEST_F(SingleLookupTest, TheLastColumnFillsTheGridBeforeAndAfterASearch)
{
    // Where the last column ends, and where the grid's visible width does.
    const auto edges = [this] {
        // The user can drag columns, so the last one on screen is found by its visual place and
        // translated to its logical index. Both numbers of the pair are in viewport coordinates
        // and can be compared directly.
        const QHeaderView* titles = dialog.DBGrid1->horizontalHeader();
        const int last = titles->logicalIndex(titles->count() - 1);
        return std::pair(titles->sectionViewportPosition(last) + titles->sectionSize(last),
                         titles->viewport()->width());
    };
    whenShown([&](QDialog&) {
        // The edges are measured again after the search, since the new rows may change the column
        // widths.
        const auto [opened, openedWidth] = edges();
        EXPECT_EQ(opened, openedWidth) << "as the dialog opens";
        search(QStringLiteral("do"));
        EXPECT_EQ(shownCodigos(), (QList<int>{2, 3, 5}));
        const auto [searched, searchedWidth] = edges();
        EXPECT_EQ(searched, searchedWidth) << "after a search";
        dialog.B_Cancela->click();
    });
    open();
}

// An accepted dialog without a current row gives an invalid value, the same as a cancelled one.
// Only dialog.result() tells the two apart, so it is checked as well.
TEST_F(SingleLookupTest, NoMatchShowsAnEmptyGridAndOkReturnsNull)
{
    whenShown([&](QDialog& shown) {
        search(QStringLiteral("nada disso"));
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(dialog.model.rowCount(), 0);
        EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1) << "Enter moves on to the grid";
        QTest::mouseDClick(dialog.DBGrid1->viewport(), Qt::LeftButton);
    });
    const QVariant result = open();
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "double-click on the empty grid is OK";
}

// With Contendo an empty text leaves a pattern of wildcards alone, which matches any description
// except a null one, so row 7 drops out. With "=" the comparison is against null and is true for
// no row.
TEST_F(SingleLookupTest, EmptyTextWithContendoListsNonNullRowsAndWithEqualNone)
{
    whenShown([&](QDialog& shown) {
        dialog.Word_Search->clear();
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        pressKey(Qt::Key_F3);
        EXPECT_EQ(shownCodigos(), (QList<int>{1, 2, 3, 4, 5, 6})) << "F3 searches although the button is disabled";
        search(QString(), QStringLiteral("="));
        EXPECT_EQ(dialog.model.rowCount(), 0) << "the empty text is null to the database";
        // A search without matches leaves the dialog open, so it has to be closed here for open()
        // to return.
        shown.reject();
    });
    open();
}

// The quote in "d'água" would end a literal if the text were pasted into the statement. The trace
// shows that the text travels as a parameter: the typed "50%" appears there as "50%%", with the
// wildcard of Iniciado added at the end, and nowhere in the SQL.
TEST_F(SingleLookupTest, QuotesAndPercentSignsAreSearchedAsDataNeverAsStatementText)
{
    whenShown([&](QDialog&) { search(QStringLiteral("d'água")); });
    EXPECT_EQ(open(), QVariant(4));
    whenShown([&](QDialog&) { search(QStringLiteral("50%"), QStringLiteral("Iniciado")); });
    // Discards the events of the first lookup, so that the next trace holds only the two
    // statements of the second.
    takeTrace();
    EXPECT_EQ(open(), QVariant(5));
    const std::vector<dac::TraceEvent> trace = takeTrace();
    ASSERT_EQ(trace.size(), 2u) << "the open, then the search";
    EXPECT_EQ(trace[1].sql.count(QLatin1String("50%")), 0) << trace[1].sql.toStdString();
    EXPECT_NE(trace[1].sql.indexOf(QLatin1String("WHERE Upper(\"DESCRICAO\") LIKE :VALOR_PESQUISA")), -1)
        << trace[1].sql.toStdString();
    ASSERT_EQ(trace[1].params.size(), 1u);
    EXPECT_EQ(trace[1].params[0].first, QStringLiteral("VALOR_PESQUISA"));
    EXPECT_NE(trace[1].params[0].second.indexOf(QLatin1String("50%%")), -1) << trace[1].params[0].second.toStdString();
}

// The three options decide how column and text are compared: as they stand, both in lower case, or
// both in upper case as in the searches of the other tests. The "=" search must match the whole
// description, and its single row closes the dialog.
TEST_F(SingleLookupTest, CaseOptionsCompareInUpperLowerOrExactCase)
{
    whenShown([&](QDialog& shown) {
        dialog.RadioIdentico->setChecked(true);
        search(QStringLiteral("Doença"));
        EXPECT_EQ(dialog.model.rowCount(), 0) << "Idêntico keeps the case";
        dialog.RadioMinuscula->setChecked(true);
        search(QStringLiteral("DOENÇA"), QStringLiteral("="));
        EXPECT_FALSE(shown.isVisible()) << "Lower on both sides finds it";
    });
    EXPECT_EQ(open(), QVariant(3));
    EXPECT_TRUE(dialog.RadioMinuscula->isChecked()) << "the case option is kept between calls";
}

// Sorting and filtering each rebuild the statement, and neither may drop the other's part. The
// result 2, 5, 4 proves the order was kept, since by CODIGO the same rows would read 2, 4, 5.
TEST_F(SingleLookupTest, ResortingKeepsTheFilterAndSearchingKeepsTheOrder)
{
    whenShown([&](QDialog& shown) {
        search(QStringLiteral("e"));
        EXPECT_EQ(shownCodigos(), (QList<int>{2, 3, 4, 5, 6})) << "ordered by CODIGO";
        // Header clicks go to the header's viewport; the offset of 5 pixels lands inside the first
        // column, SIGLA.
        QTest::mouseClick(dialog.DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(dialog.DBGrid1->columnViewportPosition(0) + 5, 5));
        EXPECT_EQ(shownCodigos(), (QList<int>{2, 3, 5, 4, 6})) << "by SIGLA, still filtered";
        search(QStringLiteral("t"));
        EXPECT_EQ(shownCodigos(), (QList<int>{2, 5, 4})) << "DOC, PCT, QT: still by SIGLA";
        EXPECT_EQ(dialog.query.sql().last(), QStringLiteral("ORDER BY \"SIGLA\""));
        shown.reject();
    });
    open();
}

// The dialog finds the places for its filter and order by marker comments in the statement. Here a
// column name contains such a marker, and sorting by that column first puts the name into the
// ORDER BY as well. Two searches follow, so the second has to replace a filter already in place.
TEST_F(SingleLookupTest, AMarkerInAColumnAliasIsNotTakenForTheDialogsOwn)
{
    whenShown([&](QDialog& shown) {
        QTest::mouseClick(dialog.DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(dialog.DBGrid1->columnViewportPosition(0) + 5, 5));
        search(QStringLiteral("e"));
        search(QStringLiteral("t"));
        // The text after << is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
        EXPECT_EQ(shownCodigos(), (QList<int>{2, 5, 4})) << "DOC, PCT, QT: filtered, by the aliased SIGLA";
        // Exactly one filter line after two searches: the second took the place of the first.
        EXPECT_EQ(dialog.query.sql().filter(QStringLiteral("WHERE Upper")).size(), 1)
            << dialog.query.sql().join(u'\n').toStdString();
        shown.reject();
    });
    open(pgWordSearch, QString(),
         QStringLiteral(
             "select sigla \"/* Clausula WHERE */\", codigo, descricao from duvra_pec.motivo_desclassificacao"));
}

// The statement in the second half sorts downwards, so its own order cannot be confused with the
// ascending CODIGO order used elsewhere.
TEST_F(SingleLookupTest, OrderFieldIsTrimmedAndAnEmptyOneKeepsTheStatementsOrder)
{
    whenShown([&](QDialog& shown) {
        EXPECT_EQ(shownCodigos(), (QList<int>{5, 1, 4, 2, 3, 6, 7})) << "by DESCRICAO, nulls last";
        shown.reject();
    });
    open(pgWordSearch, QStringLiteral("  DESCRICAO "));
    whenShown([&](QDialog& shown) {
        EXPECT_EQ(shownCodigos(), (QList<int>{6, 5, 4, 3, 2, 1})) << "the statement's own order";
        shown.reject();
    });
    open(pgWordSearch, QString(),
         QStringLiteral(
             "select sigla, codigo from duvra_pec.motivo_desclassificacao where codigo < 7 order by codigo desc"));
}

// Visibility is checked while the dialog is shown, because children of a hidden window always
// report false. Ctrl+End moves to the last row, whose CODIGO is 7.
TEST_F(SingleLookupTest, SingleStyleHidesTheSearchAndStartsInTheGrid)
{
    whenShown([&](QDialog& shown) {
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.B_Localiza->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
        EXPECT_EQ(dialog.Tag, 0);
        pressKey(Qt::Key_F3);
        EXPECT_EQ(dialog.model.rowCount(), 7) << "F3 does nothing";
        EXPECT_TRUE(shown.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(open(pgSingle), QVariant(7));
}

// The three ways run in turn on the same dialog, which also shows that it can be opened again
// after each of them.
TEST_F(SingleLookupTest, CancelEscapeAndTheCloseBoxReturnNull)
{
    const std::vector<std::function<void(QDialog&)>> ways{
        [&](QDialog&) { dialog.B_Cancela->click(); },
        [&](QDialog&) { pressKey(Qt::Key_Escape); },
        [&](QDialog& shown) { shown.close(); },
    };
    for (const auto& way : ways) {
        whenShown(way);
        EXPECT_FALSE(open().isValid());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

// A statement that fails on opening reaches the caller as an exception, unlike a failed search,
// which is shown as a message inside the dialog.
TEST_F(SingleLookupTest, ARejectedStatementRaisesOutOfOpenWithoutShowingTheWindow)
{
    bool shown = false;
    whenShown([&](QDialog&) { shown = true; });
    EXPECT_THROW(open(pgWordSearch, QString(), QStringLiteral("select nada from duvra_pec.motivo_desclassificacao")),
                 dac::DatabaseError);
    EXPECT_FALSE(shown);
}

// The error quoted the dialog's own wrapping, "Statement: SELECT * FROM (", whatever the
// caller's statement.
TEST_F(SingleLookupTest, AnErrorInTheCallersStatementQuotesTheCallersStatement)
{
    const struct {
        const char* sql;
        const char* statementLine;
    } cases[] = {
        {"select nada\n  from duvra_pec.motivo_desclassificacao", "select nada"},
        // The translator names the caller's line where it failed; that stays.
        {"select sigla,\n  decode(codigo) from duvra_pec.motivo_desclassificacao", "decode(codigo)"},
    };
    // Both statements have two lines, and the line expected in the error is the first in one case
    // and the second in the other. Without ADD_FAILURE a statement that ran would pass unnoticed.
    for (const auto& c : cases) {
        try {
            open(pgWordSearch, QString(), QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql << " ran";
        } catch (const dac::DatabaseError& error) {
            EXPECT_TRUE(error.statementFirstLine().contains(QLatin1String(c.statementLine)))
                << error.statementFirstLine().toStdString();
            EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("SELECT * FROM ("))) << error.what();
        }
    }
}

TEST_F(SingleLookupTest, AFailedSearchIsShownAndLeavesTheDialogOpenWithAnEmptyGrid)
{
    whenShown([&](QDialog& shown) {
        // Index -1 leaves no column selected, which makes the search fail.
        dialog.ComboBox1->setCurrentIndex(-1);
        search(QStringLiteral("x"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].indexOf(QStringLiteral("coluna")), -1) << messages[0].toStdString();
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(dialog.model.rowCount(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is restored";
        dialog.ComboBox1->setCurrentText(QStringLiteral("CODIGO"));
        // One row has CODIGO 4, so this search closes the dialog and supplies the result.
        search(QStringLiteral("4"), QStringLiteral("="));
    });
    EXPECT_EQ(open(), QVariant(4)) << "the next search works through the markers as usual";
}

// The position is resolved only when the dialog is accepted, hence the Return. The table must be
// closed even though Open leaves by an exception.
TEST_F(SingleLookupTest, AResultFieldOutsideTheColumnsRaisesAfterTheWindowClosed)
{
    whenShown([&](QDialog&) {
        dialog.DBGrid1->setFocus();
        pressKey(Qt::Key_Return);
    });
    EXPECT_THROW(open(pgWordSearch, QString(), QLatin1String(kMotivos), 4), dac::DatabaseError);
    EXPECT_FALSE(dialog.cdsMain.active());
}

} // namespace
