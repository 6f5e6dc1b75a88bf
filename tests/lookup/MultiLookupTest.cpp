/*
 * Drives the multi-select lookup dialog with real clicks and keys against the fixture's database.
 * A test hands whenShown a callback, then calls Open, which returns once the dialog has closed;
 * the callback therefore has to be in place first and has to end the dialog. Open gives a list of
 * values from the ResultField column, or null after a cancel or a failure, and error texts collect
 * in messages. The parameters go back to their defaults after a call, so they are filled again
 * before the next one. Most expectations rest on codes 1, 2, 4 and 5 being active and 3 and 6
 * inactive.
 */
#include "LookupFixture.h"

#include "hostdb/host/HostAdminConnection.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "lookup/ColumnFilterList.h"
#include "lookup/ColumnFilterProxy.h"
#include "lookup/MultiSelectDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Holds one dialog per test and the helpers that read its grid. Rows are addressed as the grid
// shows them, after sorting and filtering, not by their place in the table underneath.
class MultiLookupTest : public LookupFixture {
protected:
    // The constant 0 gives each row an empty tick, and the alias ativo lets the dialog find the
    // active flag by itself. The order makes positions predictable: with active rows alone, rows 0
    // to 3 hold codes 1, 2, 4 and 5.
    static constexpr auto kComSel =
        "select 0 sel, codigo, descricao, visib_curral ativo from duvra_pec.motivo_desclassificacao order by codigo";

    // Sets the statement and the multi-select switch on each call because Open clears both. Other
    // parameters can be set beforehand and are left as they are.
    std::unique_ptr<QStringList> openMulti(const QString& sql = QLatin1String(kComSel))
    {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        return dialog.Open();
    }

    QTableView* view() const { return dialog.cxGrid1DBTableView1; }

    // A column's texts as the grid shows them, in its order.
    QStringList shown(const QString& field) const
    {
        QStringList texts;
        // The field's position in the table serves as the grid's column number, which works
        // because the grid's model keeps the fields' order. Hidden columns keep their number too.
        const int column = dialog.cdsMain.fields().indexOf(field);
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            texts << view()->model()->index(row, column).data(dac::MemTableModel::TextRole).toString();
        return texts;
    }

    // Hidden columns are skipped, but the tick column is visible and adds an empty title at the
    // front.
    QStringList visibleTitles() const
    {
        QStringList titles;
        for (int column = 0; column < view()->model()->columnCount(); ++column) {
            if (!view()->isColumnHidden(column))
                titles << view()->model()->headerData(column, Qt::Horizontal).toString();
        }
        return titles;
    }

    QStringList offered() const
    {
        QStringList names;
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            names << dialog.ComboBox1->itemText(i);
        return names;
    }

    // Ticks the shown row `row` by clicking its box.
    void tick(int row)
    {
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the view. Column 0 is the tick column because SEL comes first in the statement, and the
        // row must be scrolled into sight for the click to hit it.
        const QRect cell = view()->visualRect(view()->model()->index(row, 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QColor textColour(int row) const
    {
        // Asks the delegate for the colour instead of reading pixels, which would depend on font
        // smoothing. The cast is unchecked, so it holds only while the grid's item delegate is a
        // MultiSelectDelegate. Column 1 is used because column 0 holds the tick.
        auto* delegate = static_cast<lookup::MultiSelectDelegate*>(view()->itemDelegate());
        return delegate->textColour(view()->model()->index(row, 1));
    }

    TF_PesquisaGlobal7Report dialog{connection()};
};

// Pixels of a widget's picture in the toolbar's navy caption colour, or near it.
int navyPixels(QWidget* widget)
{
    const QImage picture = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Black fails on blue and greys fail on red and green: a grey of 120 has enough blue,
            // but its red is far above 50. A greyed caption therefore counts 0.
            const QColor colour = picture.pixelColor(x, y);
            if (colour.blue() > 90 && colour.red() < 50 && colour.green() < 50)
                ++count;
        }
    }
    return count;
}

// The plain path from opening to result: the first search runs by itself, the cursor waits in the
// search box, and two ticks come back as two codes.
TEST_F(MultiLookupTest, TickColumnCodeAndDescriptionShownActiveRowsFirstTickedValuesReturned)
{
    whenShown([&](QDialog&) {
        EXPECT_EQ(visibleTitles(), (QStringList{QString(), "CODIGO", "DESCRICAO"})) << "SEL has no title, ATIVO hidden";
        EXPECT_EQ(offered(), (QStringList{"CODIGO", "DESCRICAO"}));
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("DESCRICAO"));
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(shown(QStringLiteral("CODIGO")), (QStringList{"1", "2", "4", "5"})) << "active rows only";
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search);
        // Rows 1 and 3 hold codes 2 and 5, the values expected in the result.
        tick(1);
        tick(3);
        dialog.B_OK->click();
    });
    const auto result = openMulti();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, (QStringList{"2", "5"})) << "ResultField 0 is CODIGO";
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty()) << "the parameters are back to their defaults";
    EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);
}

// Each change of a box searches again, so row numbers mean different rows from step to step: row 0
// is code 3 while inactive rows stand alone, and code 1 once both kinds are back.
TEST_F(MultiLookupTest, InactiveRowsShowInRedWhenInativosIsChecked)
{
    whenShown([&](QDialog& shownDialog) {
        dialog.chkInativos->setChecked(true);
        EXPECT_EQ(shown(QStringLiteral("CODIGO")).size(), 6) << "both boxes: every row with a description";
        dialog.chkAtivos->setChecked(false);
        EXPECT_EQ(shown(QStringLiteral("CODIGO")), (QStringList{"3", "6"}));
        EXPECT_EQ(textColour(0), QColor(Qt::red));
        dialog.chkAtivos->setChecked(true);
        EXPECT_EQ(textColour(0), QColor(Qt::black)) << "row 1 is active";
        EXPECT_EQ(textColour(2), QColor(Qt::red)) << "row 3 is not";
        EXPECT_TRUE(shownDialog.isVisible()) << "searches of the boxes never pick";
        shownDialog.reject();
    });
    EXPECT_EQ(openMulti(), nullptr);
}

// The refusal happens before any new search: one message appears, and the four rows of the opening
// search are still there.
TEST_F(MultiLookupTest, BothBoxesUncheckedIsRefusedWithTheMessageAndTheRowsStay)
{
    whenShown([&](QDialog& shownDialog) {
        dialog.chkAtivos->setChecked(false);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], QString::fromUtf8("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        EXPECT_EQ(shown(QStringLiteral("CODIGO")).size(), 4);
        shownDialog.reject();
    });
    openMulti();
}

// INATIVO stands only in a text constant here, yet it is enough for the guess that the statement
// has an ATIVO column. The filter then names a column the statement doesn't deliver and the first
// search fails. The dialog must still open, with the error naming ATIVO, so that the user can
// cancel.
TEST_F(MultiLookupTest, AtivoOnlyInAConditionTurnsTheFilterOnAndTheFirstSearchFailsClearly)
{
    whenShown([&](QDialog& shownDialog) {
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages.back().indexOf(QStringLiteral("ATIVO")), -1) << messages.back().toStdString();
        EXPECT_EQ(view()->model()->rowCount(), 0) << "the dialog opens with an empty grid";
        shownDialog.reject();
    });
    EXPECT_EQ(openMulti(QStringLiteral("select 0 sel, codigo, descricao from duvra_pec.motivo_desclassificacao "
                                       "where descricao <> 'INATIVO'")),
              nullptr);
}

// A lower-case name isn't recognised among the fields, so ATIVO is treated as an ordinary column
// in the list and the grid. The filter line turns the name into upper case and still works, which
// is why codes 3 and 6 are missing.
TEST_F(MultiLookupTest, LowerCaseActiveNameFiltersButKeepsTheColumnInTheListAndGrid)
{
    dialog.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ativo");
    whenShown([&](QDialog& shownDialog) {
        EXPECT_EQ(offered(), (QStringList{"CODIGO", "DESCRICAO", "ATIVO"}));
        EXPECT_EQ(visibleTitles(), (QStringList{QString(), "CODIGO", "DESCRICAO", "ATIVO"}));
        EXPECT_EQ(shown(QStringLiteral("CODIGO")), (QStringList{"1", "2", "4", "5"}));
        EXPECT_EQ(textColour(0), QColor(Qt::black));
        shownDialog.reject();
    });
    openMulti();
}

// OK without a tick has two outcomes: a single row is taken as the answer, while several rows give
// a list that is empty but not null, so a caller can tell it from a cancel. The first statement
// doesn't mention ativo, so no active filter applies and the inactive code 3 is found.
TEST_F(MultiLookupTest, OneRowComesBackUntickedAndNoTickOfSeveralGivesAnEmptyList)
{
    whenShown([&](QDialog& shownDialog) {
        EXPECT_TRUE(shownDialog.isVisible()) << "the first search never closes the window";
        dialog.B_OK->click();
    });
    auto result = openMulti(QStringLiteral("select 0 sel, codigo, descricao from duvra_pec.motivo_desclassificacao "
                                           "where codigo = 3"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"3"});

    whenShown([&](QDialog&) {
        dialog.Word_Search->setFocus();
        dialog.B_OK->click();
    });
    result = openMulti(QStringLiteral("select 0 sel, codigo from duvra_pec.motivo_desclassificacao"));
    ASSERT_NE(result, nullptr) << "OK gives a list, empty";
    EXPECT_TRUE(result->isEmpty());
}

// Row 0 is ticked beforehand and holds code 1; the double-clicked row 2 holds code 4. The click
// before the double click falls on DESCRICAO and not on the box, and must not upset the outcome:
// both rows come back.
TEST_F(MultiLookupTest, DoubleClickReturnsTheClickedRowWithTheRowsTickedBefore)
{
    whenShown([&](QDialog&) {
        tick(0);
        const QRect cell = view()->visualRect(view()->model()->index(2, 2));
        // A real double click starts with an ordinary click.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
    });
    const auto result = openMulti();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, (QStringList{"1", "4"}));
}

// Sorting by a header rearranges the grid but not the table. The ticks fall on shown rows 0 and 2,
// codes 2 and 1, and the result still lists 1 before 2 because it is read in the statement's
// order.
TEST_F(MultiLookupTest, ResultFollowsTheStatementsOrderAfterAHeaderSort)
{
    whenShown([&](QDialog&) {
        view()->sortByColumn(2, Qt::DescendingOrder);
        EXPECT_EQ(shown(QStringLiteral("CODIGO")), (QStringList{"2", "4", "1", "5"})) << "by DESCRICAO, in memory";
        tick(0);
        tick(2);
        dialog.B_OK->click();
    });
    const auto result = openMulti();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, (QStringList{"1", "2"}));
}

// The three buttons act on the rows left by the column filter, while ticks on hidden rows survive.
TEST_F(MultiLookupTest, TickButtonsWalkOnlyTheRowsTheGridShows)
{
    whenShown([&](QDialog&) {
        dialog.gridFilter().setColumnFilter(1, QStringLiteral("4"));
        EXPECT_EQ(shown(QStringLiteral("CODIGO")), QStringList{"4"});
        EXPECT_TRUE(dialog.pnlFiltro->isVisible());
        // With the filter on 4, this ticks code 4 alone. Inverting without the filter then ticks
        // 1, 2 and 5 and unticks 4, hence 1, 1, 0, 1.
        dialog.b_SelecionarTodos->click();
        dialog.gridFilter().clearFilters();
        dialog.b_InverterSelecao->click();
        EXPECT_EQ(shown(QStringLiteral("SEL")), (QStringList{"1", "1", "0", "1"}));
        // Clearing and inverting without a filter ticks all four rows. Clearing again while the
        // filter shows only code 5 takes just that tick away, so 1, 2 and 4 remain.
        dialog.b_DesmarcarTodos->click();
        dialog.b_InverterSelecao->click();
        dialog.gridFilter().setColumnFilter(1, QStringLiteral("5"));
        dialog.b_DesmarcarTodos->click();
        dialog.gridFilter().clearFilters();
        dialog.B_OK->click();
    });
    const auto result = openMulti();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, (QStringList{"1", "2", "4"}));
}

// Guards against moving the current row to reach each record, which would scroll the grid and lose
// the user's place. Moves are counted twice: in the grid while the buttons work, and in the table
// while OK collects the result.
TEST_F(MultiLookupTest, TickButtonsAndTheListNeverWalkTheGridRowByRow)
{
    int gridMoves = 0;
    // Declared outside the callback because the connection that counts into it stays alive while
    // the dialog closes.
    int tableMoves = 0;
    whenShown([&](QDialog&) {
        view()->setCurrentIndex(view()->model()->index(2, 1));
        const auto counting =
            QObject::connect(view()->selectionModel(), &QItemSelectionModel::currentRowChanged, [&] { ++gridMoves; });
        dialog.b_SelecionarTodos->click();
        // Two inversions cancel each other, so after selecting all rows the ticks must again be
        // all 1.
        dialog.b_InverterSelecao->click();
        dialog.b_InverterSelecao->click();
        QObject::disconnect(counting);
        EXPECT_EQ(shown(QStringLiteral("SEL")), (QStringList{"1", "1", "1", "1"}));
        EXPECT_EQ(view()->currentIndex().row(), 2) << "the current row stays where the user left it";
        // Changes to a negative row mean that no row is current, and they aren't counted as moves.
        QObject::connect(&dialog.cdsMain, &dac::MemTable::currentRowChanged, &dialog, [&](int row) {
            if (row >= 0)
                ++tableMoves;
        });
        dialog.B_OK->click();
    });
    const auto result = openMulti();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, (QStringList{"1", "2", "4", "5"}));
    EXPECT_EQ(gridMoves, 0) << "ticking, unticking and inverting happen in the table";
    EXPECT_LE(tableMoves, 1) << "the list is read in place, after one move to the first row";
}

// Space has to toggle the current row's tick from any column. The tick column is the delicate one:
// if the box and the dialog both reacted to the key, the tick would be set and taken away again at
// once.
TEST_F(MultiLookupTest, SpaceTicksTheCurrentRowWhicheverColumnIsCurrent)
{
    whenShown([&](QDialog&) {
        view()->setFocus();
        view()->setCurrentIndex(view()->model()->index(1, 2));
        pressKey(Qt::Key_Space);
        EXPECT_EQ(shown(QStringLiteral("SEL")), (QStringList{"0", "1", "0", "0"})) << "from DESCRICAO";
        view()->setCurrentIndex(view()->model()->index(3, 0));
        pressKey(Qt::Key_Space);
        EXPECT_EQ(shown(QStringLiteral("SEL")), (QStringList{"0", "1", "0", "1"})) << "from the tick column, once";
        view()->setCurrentIndex(view()->model()->index(1, 1));
        pressKey(Qt::Key_Space);
        EXPECT_EQ(shown(QStringLiteral("SEL")), (QStringList{"0", "0", "0", "1"})) << "again: unticked";
        dialog.B_OK->click();
    });
    const auto result = openMulti();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"5"});
}

// The search button follows the search box: an empty box disables it, and a single letter enables
// it again. The picture is checked as well as isEnabled, because a caption with a fixed colour
// could stay navy on a disabled button.
TEST_F(MultiLookupTest, LocalizarLooksDisabledUntilThereIsATextToSearch)
{
    whenShown([&](QDialog& shownDialog) {
        dialog.Word_Search->clear();
        ASSERT_FALSE(dialog.B_Localiza->isEnabled());
        EXPECT_EQ(navyPixels(dialog.B_Localiza), 0) << "greyed, not navy";
        EXPECT_GT(navyPixels(dialog.B_OK), 0) << "an enabled button keeps its navy caption";
        dialog.Word_Search->setText(QStringLiteral("a"));
        EXPECT_GT(navyPixels(dialog.B_Localiza), 0);
        shownDialog.reject();
    });
    openMulti();
}

// Fills the table with 520 more active rows to show that the filter list isn't cut short, then
// works through it by keyboard: narrowing, choosing, leaving with Escape and dropping the filter.
TEST_F(MultiLookupTest, ColumnFilterListHoldsEveryValueAndFindsThemByTyping)
{
    {
        // The inner block ends this second connection after the commit, before the dialog opens
        // and reads the rows.
        hostdb::HostAdminConnection admin(databasePath());
        admin.begin();
        for (int i = 0; i < 520; ++i) {
            admin.insert(QStringLiteral("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO"),
                         {{QStringLiteral("SIGLA"), QStringLiteral("X%1").arg(i)},
                          {QStringLiteral("CODIGO"), 100 + i},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("EXTRA %1").arg(i)},
                          {QStringLiteral("VISIB_CURRAL"), 1}});
        }
        admin.commit();
    }
    // Gives a screen position a few pixels inside a column's title, where a user would click to
    // open the list.
    const auto titleAt = [&](int column) {
        QHeaderView* header = view()->horizontalHeader();
        return header->mapToGlobal(QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    whenShown([&](QDialog& shownDialog) {
        lookup::ColumnFilterList* list = dialog.showColumnFilterList(1, titleAt(1));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), list->searchBox());
        const QStringList all = list->entries();
        ASSERT_EQ(all.size(), 1 + 524) << "(Todos) and every CODIGO shown, none left out";
        EXPECT_EQ(all.mid(0, 4), (QStringList{"(Todos)", "1", "2", "4"}));
        EXPECT_EQ(all.last(), QStringLiteral("619"));
        // Typing looks for the digits anywhere in the value, so 61 finds 161 and 261 before 610.
        // Adding a 9 leaves 619, the one code that contains 619.
        typeText(QStringLiteral("61"));
        EXPECT_EQ(list->entries().mid(0, 3), (QStringList{"(Todos)", "161", "261"})) << "values holding 61";
        typeText(QStringLiteral("9"));
        EXPECT_EQ(list->entries(), (QStringList{"(Todos)", "619"}));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(shown(QStringLiteral("CODIGO")), QStringList{"619"}) << "Enter takes the first value found";

        // Code 619 was inserted with i = 519, so under the CODIGO filter the DESCRICAO list has
        // "EXTRA 519" as its single value.
        list = dialog.showColumnFilterList(2, titleAt(2));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->entries(), (QStringList{"(Todos)", "EXTRA 519"})) << "within the other column's filter";
        // Escape must close the list and leave the dialog open, since the steps below go on using
        // it.
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        dialog.gridFilter().clearFilters();

        list = dialog.showColumnFilterList(2, titleAt(2));
        ASSERT_NE(list, nullptr);
        typeText(QStringLiteral("acao"));
        EXPECT_EQ(list->entries(), (QStringList{"(Todos)", "AÇÃO JUDICIAL", "DOCUMENTAÇÃO INCOMPLETA"}))
            << "letter case and accents aside";
        list->choose(1);
        EXPECT_EQ(shown(QStringLiteral("CODIGO")), QStringList{"1"});

        // A column's own filter doesn't shorten its own list. The grid shows one row now, yet the
        // list still holds the other descriptions, so the user can switch straight to another
        // value.
        list = dialog.showColumnFilterList(2, titleAt(2));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->list()->currentIndex().data().toString(), QStringLiteral("AÇÃO JUDICIAL"))
            << "the value the grid is filtered by is the current one";
        EXPECT_EQ(QApplication::focusWidget(), list->searchBox());
        pressKey(Qt::Key_Up);
        EXPECT_EQ(list->list()->currentIndex().data().toString(), QStringLiteral("50% DO LOTE"));
        pressKey(Qt::Key_PageUp);
        EXPECT_EQ(list->list()->currentIndex().row(), 0);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(shown(QStringLiteral("CODIGO")).size(), 4 + 520) << "(Todos) drops the filter";
        EXPECT_EQ(dialog.showColumnFilterList(0, titleAt(1)), nullptr) << "the tick column has no list";
        shownDialog.reject();
    });
    openMulti();
}

// Values in the list sort by their type: numbers by size, text by Portuguese rules. The C locale
// is set because it would show a dependence on the default at once, sorting "Zebu" before "ave"
// and "Ética" last.
TEST_F(MultiLookupTest, ColumnFilterValuesOrderNumbersByValueAndTextAsInPortugueseWhateverTheLocale)
{
    // Keeps the current default locale, which belongs to the whole process and is put back at the
    // end so that later tests aren't affected.
    const QLocale machine;
    QLocale::setDefault(QLocale::c());
    whenShown([&](QDialog& shownDialog) {
        // Codes 1, 2, 4 and 5 give -2.5, 5, 20 and 27.5 by codigo * 7.5 - 10. Compared as text, 5
        // would come last.
        EXPECT_EQ(dialog.gridFilter().valuesOf(3), (QStringList{"-2.5", "5", "20", "27.5"}));
        EXPECT_EQ(dialog.gridFilter().valuesOf(4), (QStringList{"Ação", "ave", "Ética", "Zebu"}));
        shownDialog.reject();
    });
    openMulti(QStringLiteral("select 0 sel, codigo, descricao, codigo * 7.5 - 10 valor, "
                             "decode(codigo, 1, 'Ética', 2, 'Zebu', 4, 'ave', 'Ação') nome, visib_curral ativo "
                             "from duvra_pec.motivo_desclassificacao order by codigo"));
    QLocale::setDefault(machine);
}

// The values on offer come from the rows the grid shows. DOENÇA belongs to an inactive row that
// the search left out, so filtering by it leaves no rows and no codes to offer. Clearing the
// filter brings the four codes back and hides the filter panel.
TEST_F(MultiLookupTest, ColumnFilterMenuOffersTheShownValues)
{
    whenShown([&](QDialog& shownDialog) {
        dialog.gridFilter().setColumnFilter(2, QStringLiteral("DOENÇA"));
        EXPECT_TRUE(dialog.gridFilter().valuesOf(1).isEmpty()) << "DOENÇA is inactive";
        dialog.gridFilter().clearFilters();
        EXPECT_EQ(dialog.gridFilter().valuesOf(1), (QStringList{"1", "2", "4", "5"}));
        EXPECT_FALSE(dialog.pnlFiltro->isVisible());
        shownDialog.reject();
    });
    openMulti();
}

// Opens the same dialog twice with different statements, from two columns to eleven, so leftovers
// from the first call would show in the second. Neither call switches multi-select on, which
// leaves out the tick column and its panel.
TEST_F(MultiLookupTest, AllColumnsShowFromOneCallToTheNext)
{
    whenShown([&](QDialog& shownDialog) {
        EXPECT_EQ(visibleTitles(), (QStringList{"CODIGO", "SIGLA"}));
        EXPECT_FALSE(dialog.pnlAtivo->isVisible());
        EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisible());
        shownDialog.reject();
    });
    dialog.parametrosPesquisa.Sql = QStringLiteral("select codigo, sigla from duvra_pec.motivo_desclassificacao");
    dialog.Open();
    const QString wide = QStringLiteral(
        "select codigo, sigla, descricao, codigo * 2 dobro, sigla || '-' || codigo chave, codigo c6, codigo c7, "
        "codigo c8, codigo c9, codigo c10, codigo c11 from duvra_pec.motivo_desclassificacao");
    whenShown([&](QDialog&) {
        EXPECT_EQ(visibleTitles().size(), 11) << "more than nine columns are all shown";
        dialog.ComboBox1->setCurrentText(QStringLiteral("CHAVE"));
        dialog.ComboBox2->setCurrentText(QStringLiteral("="));
        // CHAVE joins SIGLA and CODIGO, and the lower-case "doe-3" still finds its row under the
        // default case option. Being the single hit, the row is accepted on Enter without a click
        // on OK.
        dialog.Word_Search->setText(QStringLiteral("doe-3"));
        pressKey(Qt::Key_Return);
    });
    dialog.parametrosPesquisa.Sql = wide;
    // Counts from 0 without a SEL column: codigo, sigla, descricao, dobro. Field 3 is therefore
    // codigo * 2, and code 3 gives 6.
    dialog.ResultField = 3;
    const auto result = dialog.Open();
    ASSERT_NE(result, nullptr) << "a one-row search closes with OK";
    EXPECT_EQ(*result, QStringList{"6"});
}

// A cancel must reset the parameters just as OK does, or the next caller would inherit this one's
// settings. The values 1 and 4 are chosen to differ from the defaults 2 and 3.
TEST_F(MultiLookupTest, CancelResetsTheParametersForTheNextCall)
{
    whenShown([&](QDialog&) { pressKey(Qt::Key_Escape); });
    dialog.parametrosPesquisa.DefaultField = 1;
    dialog.parametrosPesquisa.DefaultOperator = 4;
    EXPECT_EQ(openMulti(), nullptr);
    EXPECT_EQ(dialog.parametrosPesquisa.DefaultField, QVariant(2));
    EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator, QVariant(3));
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
}

// Three ways to end without a list: no statement, a chosen row whose result column is empty, and a
// DefaultField that isn't a number. Each has to return null and leave a message.
TEST_F(MultiLookupTest, FailuresGiveNoListAndAreShown)
{
    bool shownDialog = false;
    whenShown([&](QDialog&) { shownDialog = true; });
    EXPECT_EQ(dialog.Open(), nullptr) << "no statement";
    // Without a statement the call is refused before any window appears.
    EXPECT_FALSE(shownDialog);
    ASSERT_EQ(messages.size(), 1u);

    whenShown([&](QDialog&) {
        dialog.ComboBox1->setCurrentText(QStringLiteral("CODIGO"));
        dialog.Word_Search->setText(QStringLiteral("7"));
        // The search finds row 7 alone, which would normally close the dialog with OK. ResultField
        // 0 is DESCRICAO in this statement, because SEL isn't counted, and that field is empty in
        // row 7, so the call fails instead of returning a blank value.
        dialog.B_Localiza->click();
    });
    EXPECT_EQ(openMulti(QStringLiteral("select 0 sel, descricao, codigo from duvra_pec.motivo_desclassificacao "
                                       "order by codigo")),
              nullptr)
        << "row 7 has no DESCRICAO";
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].indexOf(QStringLiteral("DESCRICAO")), -1) << messages[1].toStdString();
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());

    // The parameter is a QVariant and accepts a word, so the mistake can only be noticed when Open
    // reads it; the message must name the parameter at fault.
    dialog.parametrosPesquisa.DefaultField = QStringLiteral("dois");
    EXPECT_EQ(openMulti(), nullptr);
    EXPECT_NE(messages.back().indexOf(QStringLiteral("DefaultField")), -1) << messages.back().toStdString();
}

// The message quoted the dialog's own wrapping, "Statement: SELECT T.*  FROM (".
TEST_F(MultiLookupTest, AnErrorInTheCallersStatementIsShownQuotingTheCallersStatement)
{
    // No callback is registered, so Open has to give up by itself. The line break shows that the
    // quotation starts with the caller's own text.
    EXPECT_EQ(openMulti(QStringLiteral("select 0 sel, nada\n  from duvra_pec.motivo_desclassificacao")), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].indexOf(QStringLiteral("Statement: select 0 sel, nada")), -1) << messages[0].toStdString();
    EXPECT_EQ(messages[0].indexOf(QStringLiteral("FROM (")), -1) << messages[0].toStdString();
}

// In single-row mode the grid's current row is the result, with no ticks involved. The focus is
// moved to the grid so that Enter accepts the row instead of starting a search from the search
// box.
TEST_F(MultiLookupTest, WithoutMultiSelectTheCurrentRowIsTheAnswer)
{
    whenShown([&](QDialog&) {
        view()->setFocus();
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
    });
    dialog.parametrosPesquisa.Sql = QStringLiteral("select codigo, sigla from duvra_pec.motivo_desclassificacao "
                                                   "order by codigo");
    // Field 1 is SIGLA, so the result is the text of the second row and not its code.
    dialog.ResultField = 1;
    const auto result = dialog.Open();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"DOC"});
}

} // namespace
