#include "LookupFixture.h"

#include "lookup/C_PesquisaGlobal7Report.h"
#include "lookup/ColumnFilterProxy.h"
#include "lookup/MultiSelectDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class MultiLookupTest : public LookupFixture {
protected:
    static constexpr auto kComSel =
        "select 0 sel, codigo, descricao, visib_curral ativo from duvra_pec.motivo_desclassificacao order by codigo";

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
        const int column = dialog.cdsMain.fields().indexOf(field);
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            texts << view()->model()->index(row, column).data(dac::MemTableModel::TextRole).toString();
        return texts;
    }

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
        const QRect cell = view()->visualRect(view()->model()->index(row, 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QColor textColour(int row) const
    {
        auto* delegate = static_cast<lookup::MultiSelectDelegate*>(view()->itemDelegate());
        return delegate->textColour(view()->model()->index(row, 1));
    }

    TF_PesquisaGlobal7Report dialog{connection()};
};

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

TEST_F(MultiLookupTest, TickButtonsWalkOnlyTheRowsTheGridShows)
{
    whenShown([&](QDialog&) {
        dialog.gridFilter().setColumnFilter(1, QStringLiteral("4"));
        EXPECT_EQ(shown(QStringLiteral("CODIGO")), QStringList{"4"});
        EXPECT_TRUE(dialog.pnlFiltro->isVisible());
        dialog.b_SelecionarTodos->click();
        dialog.gridFilter().clearFilters();
        dialog.b_InverterSelecao->click();
        EXPECT_EQ(shown(QStringLiteral("SEL")), (QStringList{"1", "1", "0", "1"}));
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
        dialog.Word_Search->setText(QStringLiteral("doe-3"));
        pressKey(Qt::Key_Return);
    });
    dialog.parametrosPesquisa.Sql = wide;
    dialog.ResultField = 3;
    const auto result = dialog.Open();
    ASSERT_NE(result, nullptr) << "a one-row search closes with OK";
    EXPECT_EQ(*result, QStringList{"6"});
}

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

TEST_F(MultiLookupTest, FailuresGiveNoListAndAreShown)
{
    bool shownDialog = false;
    whenShown([&](QDialog&) { shownDialog = true; });
    EXPECT_EQ(dialog.Open(), nullptr) << "no statement";
    EXPECT_FALSE(shownDialog);
    ASSERT_EQ(messages.size(), 1u);

    whenShown([&](QDialog&) {
        dialog.ComboBox1->setCurrentText(QStringLiteral("CODIGO"));
        dialog.Word_Search->setText(QStringLiteral("7"));
        dialog.B_Localiza->click();
    });
    EXPECT_EQ(openMulti(QStringLiteral("select 0 sel, descricao, codigo from duvra_pec.motivo_desclassificacao "
                                       "order by codigo")),
              nullptr)
        << "row 7 has no DESCRICAO";
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].indexOf(QStringLiteral("DESCRICAO")), -1) << messages[1].toStdString();
    EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());

    dialog.parametrosPesquisa.DefaultField = QStringLiteral("dois");
    EXPECT_EQ(openMulti(), nullptr);
    EXPECT_NE(messages.back().indexOf(QStringLiteral("DefaultField")), -1) << messages.back().toStdString();
}

// The message quoted the dialog's own wrapping, "Statement: SELECT T.*  FROM (".
TEST_F(MultiLookupTest, AnErrorInTheCallersStatementIsShownQuotingTheCallersStatement)
{
    EXPECT_EQ(openMulti(QStringLiteral("select 0 sel, nada\n  from duvra_pec.motivo_desclassificacao")), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].indexOf(QStringLiteral("Statement: select 0 sel, nada")), -1) << messages[0].toStdString();
    EXPECT_EQ(messages[0].indexOf(QStringLiteral("FROM (")), -1) << messages[0].toStdString();
}

TEST_F(MultiLookupTest, WithoutMultiSelectTheCurrentRowIsTheAnswer)
{
    whenShown([&](QDialog&) {
        view()->setFocus();
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
    });
    dialog.parametrosPesquisa.Sql = QStringLiteral("select codigo, sigla from duvra_pec.motivo_desclassificacao "
                                                   "order by codigo");
    dialog.ResultField = 1;
    const auto result = dialog.Open();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"DOC"});
}

} // namespace
