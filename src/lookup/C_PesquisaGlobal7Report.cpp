/*
 * Lets the user search, filter and tick the rows of a report parameter's statement, then returns
 * the chosen values as texts. Open takes its settings from parametrosPesquisa, opens the statement
 * once to learn its columns, and runs the window; showing it starts a first search. Each search
 * rebuilds the statement from the caller's text, adds the conditions and reopens cdsMain. The grid
 * sees the table through a proxy that sorts and filters in memory, so a grid index must go through
 * rowLink_ to become a table row. The flags mostrando_ and vAtualizandoCheck stop a search from
 * picking a lone row by itself.
 */
#include "lookup/C_PesquisaGlobal7Report.h"

#include "forms/StandardMessage.h"
#include "lookup/ActiveFlag.h"
#include "lookup/AutomaticPick.h"
#include "lookup/ColumnFilterList.h"
#include "lookup/ColumnFilterProxy.h"
#include "lookup/CurrentRowLink.h"
#include "lookup/LookupError.h"
#include "lookup/LookupStatement.h"
#include "lookup/ModalRunner.h"
#include "lookup/MultiSelectResult.h"
#include "lookup/MultiSelectDelegate.h"
#include "lookup/SearchColumns.h"
#include "lookup/SpaceTick.h"
#include "lookup/TickIcons.h"
#include "lookup/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report = nullptr;

namespace {

// A whole number held in a variant (a number, or text that reads as one).
int wholeNumber(const QVariant& value, const char* name)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Refuses instead of rounding: 3, 3.0 and "3" give 3, while 2.5 and "abc" throw. The 1e9 bound
    // keeps the cast below within the range of int.
    if (!ok || !std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 1e9)
        throw lookup::LookupError(QStringLiteral("parametrosPesquisa.%1 deve ser um número inteiro; recebido \"%2\".")
                                      .arg(QLatin1String(name), value.toString()));
    return static_cast<int>(number);
}

} // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(dac::Connection& connection, QWidget* parent)
    : LookupDialog(connection, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
    buildLayout();
    FormCreate();
}

TF_PesquisaGlobal7Report::~TF_PesquisaGlobal7Report()
{
    // Only the shared instance clears the pointer; destroying another one leaves it alone.
    if (F_PesquisaGlobal7Report == this)
        F_PesquisaGlobal7Report = nullptr;
}

void TF_PesquisaGlobal7Report::FormCreate()
{
    LimparParametros();
}

// Puts all the parameters back to their defaults at once. ResultField is a member of the dialog,
// not of the parameters, and keeps its value.
void TF_PesquisaGlobal7Report::LimparParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal7Report::buildLayout()
{
    Panel5 = new QWidget(this);
    Panel5->setFixedHeight(scaled(35));
    auto* searchRow = new QHBoxLayout(Panel5);
    searchRow->setContentsMargins(scaled(8), scaled(4), scaled(4), 0);
    searchRow->setSpacing(scaled(6));
    searchRow->addWidget(ComboBox1);
    searchRow->addWidget(ComboBox2);
    searchRow->addWidget(Word_Search);
    searchRow->addStretch(1);

    pnlAtivo = new QWidget(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    // Ticked before the toggled signals are connected, so building the window starts no search.
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    auto* activeRow = new QHBoxLayout(pnlAtivo);
    activeRow->setContentsMargins(scaled(8), 0, scaled(4), 0);
    activeRow->setSpacing(scaled(16));
    activeRow->addWidget(chkAtivos);
    activeRow->addWidget(chkInativos);
    activeRow->addStretch(1);
    // Also fired by changes made by code, as the show step relies on.
    connect(chkAtivos, &QCheckBox::toggled, this, [this] { chkAtivosClick(); });
    connect(chkInativos, &QCheckBox::toggled, this, [this] { chkInativosClick(); });

    Panel4 = new QWidget(this);
    auto* left = new QVBoxLayout(Panel4);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(Panel5);
    left->addWidget(pnlAtivo);
    left->addStretch(1);

    Panel3 = new QWidget(this);
    auto* options = new QVBoxLayout(Panel3);
    options->setContentsMargins(0, scaled(2), 0, scaled(2));
    options->setSpacing(0);
    options->addWidget(RadioMaiuscula);
    options->addWidget(RadioMinuscula);
    options->addWidget(RadioIdentico);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(scaled(57));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(Panel4, 1);
    panel->addWidget(Panel3);

    buildGrid();
    buildTickButtons();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(pnlMultiplasSelecao);
    // The designed size, or wider where this font needs more room for the case options.
    resize(std::max(scaled(526), minimumSizeHint().width()), scaled(380));
}

// Chains the table model, the proxy and the view. Sorting and the column filters act in the proxy
// alone, so they neither reopen cdsMain nor change its row order.
void TF_PesquisaGlobal7Report::buildGrid()
{
    cxGrid1 = new QWidget(this);
    cxGrid1DBTableView1 = new QTableView(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    proxy_ = new lookup::ColumnFilterProxy(this);
    proxy_->setSourceModel(&model);
    cxGrid1DBTableView1->setModel(proxy_);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
    cxGrid1DBTableView1->verticalHeader()->hide();
    cxGrid1DBTableView1->verticalHeader()->setDefaultSectionSize(cxGrid1DBTableView1->fontMetrics().height()
                                                                 + scaled(6));
    // The delegate calls back for each index it is given; the index belongs to the proxy, and
    // rowIsInactive translates it.
    cxGrid1DBTableView1->setItemDelegate(new lookup::MultiSelectDelegate(
        [this](const QModelIndex& index) { return rowIsInactive(index); }, cxGrid1DBTableView1));
    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    // Has to come before setSortingEnabled(true), which sorts at once by the indicator's column;
    // -1 leaves the rows in table order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->setToolTip(QStringLiteral("Clique para ordenar; botão direito para filtrar"));
    cxGrid1DBTableView1->setSortingEnabled(true);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        showColumnFilterList(header->logicalIndexAt(at), header->mapToGlobal(at));
    });
    connect(cxGrid1DBTableView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPopupMenu(cxGrid1DBTableView1->viewport(), at); });
    connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { cxGrid1DBTableView1DblClick(index); });
    connect(&model, &dac::MemTableModel::editFailed, this,
            [this](const QString& message) { forms::showMessage(this, forms::MessageKind::Error, message); });
    rowLink_ = new lookup::CurrentRowLink(*cxGrid1DBTableView1, cdsMain, proxy_);
    new lookup::SpaceTick(*cxGrid1DBTableView1);
    // Each search reopens the table, so hiding and sizing the columns is tied to the opening
    // instead of to each caller.
    connect(&cdsMain, &dac::MemTable::afterOpen, this, [this] { showColumns(); });

    pnlFiltro = new QWidget(cxGrid1);
    lblFiltro = new QLabel(pnlFiltro);
    b_LimparFiltro = new QToolButton(pnlFiltro);
    b_LimparFiltro->setText(QStringLiteral("Limpar filtro"));
    b_LimparFiltro->setAutoRaise(true);
    b_LimparFiltro->setFocusPolicy(Qt::NoFocus);
    auto* filterRow = new QHBoxLayout(pnlFiltro);
    filterRow->setContentsMargins(scaled(6), 0, scaled(2), 0);
    filterRow->addWidget(lblFiltro, 1);
    filterRow->addWidget(b_LimparFiltro);
    pnlFiltro->hide();
    connect(b_LimparFiltro, &QToolButton::clicked, proxy_, &lookup::ColumnFilterProxy::clearFilters);
    connect(proxy_, &lookup::ColumnFilterProxy::filtersChanged, this, [this] { updateFilterBar(); });

    auto* gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(cxGrid1DBTableView1, 1);
    gridLayout->addWidget(pnlFiltro);
}

void TF_PesquisaGlobal7Report::buildTickButtons()
{
    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(scaled(29));
    auto* row = new QHBoxLayout(pnlMultiplasSelecao);
    row->setContentsMargins(scaled(2), scaled(1), scaled(2), scaled(1));
    row->setSpacing(scaled(2));
    // Builds one tick button and adds it to the row. Without a focus policy, a click on it leaves
    // the keyboard focus where the user had it.
    const auto button = [&](const QIcon& icon, const QString& hint) {
        auto* tick = new QToolButton(pnlMultiplasSelecao);
        tick->setIcon(icon);
        tick->setToolTip(hint);
        tick->setAutoRaise(true);
        tick->setFocusPolicy(Qt::NoFocus);
        tick->setFixedSize(scaled(28), scaled(27));
        row->addWidget(tick);
        return tick;
    };
    b_SelecionarTodos = button(lookup::TickIcons::ticked(this), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = button(lookup::TickIcons::unticked(this), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = button(lookup::TickIcons::inverted(this), QStringLiteral("Inverter Seleção"));
    row->addStretch(1);
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(); });
}

// Order matters here: the table is opened to learn its columns, the search controls are filled
// from them, and the result is built before the table is closed. The errors thrown inside are
// caught, so the closing at the end runs on success, cancel and failure alike.
std::unique_ptr<QStringList> TF_PesquisaGlobal7Report::Open()
{
    std::unique_ptr<QStringList> result;
    try {
        multi_ = parametrosPesquisa.utilizaMultiplasSelecao;
        // Forgets the previous call's columns before the table opens. The opening fires
        // showColumns, which would otherwise hide a column by an index that belonged to another
        // statement; with -1 it hides none.
        activeField_ = -1;
        shownCount_ = 0;
        pnlMultiplasSelecao->setVisible(multi_);
        // In multi-select mode column 0 holds the ticks; -1 means that no column does.
        model.setCheckColumn(multi_ ? 0 : -1);
        activeColumn_ = lookup::ActiveFlag::columnFor(parametrosPesquisa.nomeCampoAtivo, parametrosPesquisa.Sql);
        parametrosPesquisa.nomeCampoAtivo = activeColumn_;
        pnlAtivo->setVisible(!activeColumn_.isEmpty());
        // The window is reused, so the filters and the sorting of an earlier call are dropped;
        // sorting by column -1 brings back the table's own order.
        proxy_->clearFilters();
        cxGrid1DBTableView1->sortByColumn(-1, Qt::AscendingOrder);

        // Opens the caller's statement without search conditions, so that a bad statement fails
        // before the window appears and the column names are known below.
        MontarConsulta();
        setLocalizaShown(true);
        Panel1->show();
        Pesquisar1->setEnabled(true);

        // Text that is no whole number throws here and ends in the catch below: the message is
        // shown and the caller gets null.
        const int defaultField = wholeNumber(parametrosPesquisa.DefaultField, "DefaultField");
        const int defaultOperator = wholeNumber(parametrosPesquisa.DefaultOperator, "DefaultOperator");
        const auto columns = lookup::SearchColumns::multiSelect(fieldNames(), activeColumn_, multi_, defaultField);
        ComboBox1->clear();
        ComboBox1->addItems(columns.columns.offered);
        ComboBox1->setCurrentIndex(columns.columns.selected);
        // Two indexes are kept for the active flag: this one is its place in the table, read by
        // rowIsInactive for the row's look, while activeField_ is the column showColumns hides.
        activeColourField_ = activeColumn_.isEmpty() ? -1 : cdsMain.fields().indexOf(activeColumn_);
        activeField_ = columns.activeField;
        shownCount_ = columns.countWithSel;
        // Repeated by hand because the opening above ran it before activeField_ and shownCount_
        // were known.
        showColumns();
        selectOperator(defaultOperator);

        if (lookup::runModal(*this) == QDialog::Accepted) {
            // Built while cdsMain is still open, since the values are read from it; the parameters
            // are reset only after that.
            result = std::make_unique<QStringList>(lookup::MultiSelectResult::build(cdsMain, multi_, ResultField));
            LimparParametros();
        }
    } catch (...) {
        result.reset();
        LimparParametros();
        forms::showCurrentException(this);
    }
    cdsMain.close();
    return result;
}

void TF_PesquisaGlobal7Report::showColumns()
{
    QTableView* view = cxGrid1DBTableView1;
    QHeaderView* header = view->horizontalHeader();
    // Sets each column either way, so a column hidden for an earlier statement becomes visible
    // again. With activeField_ at -1 none is hidden.
    for (int column = 0; column < model.columnCount(); ++column)
        view->setColumnHidden(column, column == activeField_);
    // Every statement column is shown, however many there are; only the active flag is left out.
    if (shownCount_ > 3) {
        // From four columns on, each gets a width of its own that the user can drag; up to three
        // share the grid's whole width.
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setStretchLastSection(false);
        fitColumns();
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    // Comes after the modes above, which apply to all sections and would undo the fixed width of
    // the tick column. The count check is needed because section 0 must exist before its mode is
    // set.
    if (multi_ && model.columnCount() > 0) {
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        view->setColumnWidth(0, scaled(41));
    }
}

// Starts over from the caller's text, which drops the conditions that an earlier search added to
// query.
void TF_PesquisaGlobal7Report::MontarConsulta()
{
    cdsMain.close();
    query.setSql(lookup::LookupStatement::multiSelect(parametrosPesquisa.Sql));
    openCallerStatement(parametrosPesquisa.Sql);
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent* event)
{
    LookupDialog::showEvent(event);
    FormShow();
}

// Resets the boxes and runs the first search. Ativos is ticked before Inativos is unticked: in the
// other order, a window last closed with Inativos alone would pass through a state with neither
// ticked and show the kSemSituacao message.
void TF_PesquisaGlobal7Report::FormShow()
{
    mostrando_ = true;
    vAtualizandoCheck = false;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    focusSearchText();
    // Called outright because setChecked signals only a change: with the boxes already in their
    // starting state nothing would have searched yet.
    B_LocalizaClick();
    mostrando_ = false;
}

// A cancelled window resets the parameters here. After OK that is left to Open, which does it once
// the list is built.
void TF_PesquisaGlobal7Report::done(int result)
{
    if (result != QDialog::Accepted)
        LimparParametros();
    LookupDialog::done(result);
}

// Gives true when the search found one row or none, or came from a check box; false when there are
// several rows, no situation is ticked or an error was shown.
bool TF_PesquisaGlobal7Report::B_LocalizaClick()
{
    // isHidden tells whether the panel itself was hidden by Open, whether or not the window is on
    // screen yet.
    const bool ativoShown = !pnlAtivo->isHidden();
    if (ativoShown && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        forms::showMessage(this, forms::MessageKind::Information, QString::fromUtf8(kSemSituacao));
        return false;
    }
    try {
        {
            lookup::WaitCursor wait;
            // Rebuilt for each search because the active-flag line is appended to the text;
            // otherwise the lines of successive searches would pile up. The table is then closed
            // again before the conditions are added.
            MontarConsulta();
            cdsMain.close();
            applySearchFilter();
            // With column "ativo" and only Ativos ticked this adds AND "ATIVO" = 1; with both
            // ticked the added line is empty and rows of either kind stay.
            if (ativoShown)
                query.sql() << lookup::ActiveFlag::line(activeColumn_, chkAtivos->isChecked(),
                                                        chkInativos->isChecked());
            cdsMain.open();
        }
        // Stops before the automatic pick, so changing a box never closes the window, even when a
        // single row is left.
        if (vAtualizandoCheck)
            return true;
        switch (lookup::AutomaticPick::of(cdsMain)) {
        case lookup::AutomaticPick::Outcome::OneRow:
            // While the window is being shown, a lone row is left for the user to confirm; in a
            // later search it is picked at once.
            if (!mostrando_)
                B_OKClick();
            return true;
        case lookup::AutomaticPick::Outcome::SeveralRows:
            return false;
        case lookup::AutomaticPick::Outcome::NoRows:
            return true;
        }
    } catch (...) {
        // Makes sure that no table stays open after a failed search, so there are no old rows
        // under the new conditions.
        cdsMain.close();
        forms::showCurrentException(this);
    }
    return false;
}

// Raises the flag just for the length of the search. B_LocalizaClick catches its errors and shows
// them, so the flag is lowered again after a failure too.
void TF_PesquisaGlobal7Report::searchFromCheckBox()
{
    vAtualizandoCheck = true;
    B_LocalizaClick();
    vAtualizandoCheck = false;
}

void TF_PesquisaGlobal7Report::chkAtivosClick()
{
    searchFromCheckBox();
}

void TF_PesquisaGlobal7Report::chkInativosClick()
{
    searchFromCheckBox();
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick(const QModelIndex& index)
{
    // Without rows there is nothing to tick or pick, so the double click is ignored.
    if (!cdsMain.active() || cdsMain.isEmpty())
        return;
    // In multi-select mode the double-clicked row is ticked first and then OK runs; ticks set
    // earlier on other rows are left as they are.
    if (multi_) {
        try {
            // The index counts rows as the grid sorts and filters them, so it is turned into a
            // table row first. A negative answer leaves the current row where it was.
            const int row = rowLink_->tableRow(index);
            if (row >= 0)
                cdsMain.setRecNo(row);
            cdsMain.edit();
            cdsMain.setValue(0, 1);
            cdsMain.post();
        } catch (...) {
            // Gives up the half-made edit and keeps the window open, so OK never runs after a tick
            // that failed.
            cdsMain.cancel();
            forms::showCurrentException(this);
            return;
        }
    }
    B_OKClick();
}

// Writes the ticks into field 0 of the rows that rowLink_ reports as shown. Outside multi-select
// mode field 0 is a column of the statement itself, hence the early return.
void TF_PesquisaGlobal7Report::walkShownRows(lookup::TickWalk::Action action)
{
    if (!multi_)
        return;
    forms::runShowingErrors(this, [&] { lookup::TickWalk::apply(cdsMain, 0, rowLink_->shownRows(), action); });
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick()
{
    walkShownRows(lookup::TickWalk::Action::SelectAll);
}

void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick()
{
    walkShownRows(lookup::TickWalk::Action::UnselectAll);
}

void TF_PesquisaGlobal7Report::b_InverterSelecaoClick()
{
    walkShownRows(lookup::TickWalk::Action::Invert);
}

// Tells the delegate which rows to mark. With no active flag in use no row is inactive; otherwise
// anything but the text "1" is, so "0" and an empty cell both count, as does a row or column that
// can't be found.
bool TF_PesquisaGlobal7Report::rowIsInactive(const QModelIndex& index) const
{
    if (pnlAtivo->isHidden())
        return false;
    const int row = rowLink_->tableRow(index);
    if (row < 0 || activeColourField_ < 0 || activeColourField_ >= model.columnCount())
        return true;
    return model.cellText(row, activeColourField_) != QLatin1String("1");
}

lookup::ColumnFilterList* TF_PesquisaGlobal7Report::showColumnFilterList(int column, const QPoint& globalPosition)
{
    // A click beside the titles gives -1, and the tick column takes no filter.
    if (column < 0 || column >= model.columnCount() || column == model.checkColumn())
        return nullptr;
    // The dialog is the parent, but the list deletes itself when it closes, so the returned
    // pointer is good only while the list is open.
    auto* list = new lookup::ColumnFilterList(*proxy_, column, this);
    list->resize(scaled(240), scaled(300));
    // Wholly on the screen, as a menu would be.
    const QRect area = screen()->availableGeometry();
    QPoint at = globalPosition;
    // QRect::right() is the last column inside, hence the + 1: on an area from 0 to 1919, a list
    // 240 wide opened at 1800 moves to 1680. The outer max lets the left edge win when the list is
    // wider than the area.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - list->width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - list->height())));
    list->move(at);
    list->show();
    // Comes after show(), so that typing goes to the search box of the popup at once.
    list->searchBox()->setFocus();
    return list;
}

// Runs on each change of the proxy's filters, so the bar appears with the first one and goes away
// with the last.
void TF_PesquisaGlobal7Report::updateFilterBar()
{
    pnlFiltro->setVisible(proxy_->hasFilters());
    lblFiltro->setText(QStringLiteral("Filtro: %1").arg(proxy_->filterDescription()));
}
