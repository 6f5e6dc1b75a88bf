/*
 * Runs a caller's SELECT in a modal window and hands back one field of the picked row. Open loads
 * the statement into query, opens the table, shows or hides the search controls by style, and
 * reads the result from the table's current row before closing it. While the window is up, a
 * search or a title click changes query and reopens the same cdsMain, whose afterOpen signal sets
 * up the columns again. Tag, set by Open, tells the show step where to put the focus.
 */
#include "lookup/C_PesquisaGlobal7.h"

#include "forms/StandardMessage.h"
#include "lookup/AutomaticPick.h"
#include "lookup/CurrentRowLink.h"
#include "lookup/LookupError.h"
#include "lookup/LookupStatement.h"
#include "lookup/ModalRunner.h"
#include "lookup/SearchColumns.h"
#include "lookup/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;

TF_PesquisaGlobal7::TF_PesquisaGlobal7(dac::Connection& connection, QWidget* parent) : LookupDialog(connection, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    buildLayout();
    // Fires on each opening, whether by a search or a title click, so those methods need not set
    // up the columns themselves.
    connect(&cdsMain, &dac::MemTable::afterOpen, this, [this] { cdsMainAfterOpen(); });
    rowLink_ = new lookup::CurrentRowLink(*DBGrid1, cdsMain);
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7()
{
    // Another instance may be destroyed while the shared one lives on; only the shared one clears
    // the pointer.
    if (F_PesquisaGlobal7 == this)
        F_PesquisaGlobal7 = nullptr;
}

void TF_PesquisaGlobal7::buildLayout()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(scaled(54));
    auto* search = new QHBoxLayout(Panel1);
    search->setContentsMargins(scaled(8), scaled(2), scaled(8), scaled(2));
    search->setSpacing(scaled(6));
    search->addWidget(ComboBox1, 0, Qt::AlignVCenter);
    search->addWidget(ComboBox2, 0, Qt::AlignVCenter);
    search->addWidget(Word_Search, 0, Qt::AlignVCenter);
    search->addStretch(1);
    auto* options = new QVBoxLayout;
    options->setSpacing(0);
    options->addWidget(RadioMaiuscula);
    options->addWidget(RadioMinuscula);
    options->addWidget(RadioIdentico);
    search->addLayout(options);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + scaled(4));
    QHeaderView* titles = DBGrid1->horizontalHeader();
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(true);
    titles->setSortIndicatorShown(true);
    titles->setStretchLastSection(true);
    titles->setSortIndicator(-1, Qt::AscendingOrder);
    connect(titles, &QHeaderView::sectionClicked, this, [this](int column) { DBGrid1TitleClick(column); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPopupMenu(DBGrid1->viewport(), at); });
    // A table view gets its mouse events through its viewport, so that is the widget eventFilter
    // has to watch for double clicks.
    DBGrid1->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    resize(scaled(506), scaled(360));
}

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, qint32 ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    cdsMain.close();
    query.setSql(lookup::LookupStatement::single(SQL, OrderField));
    // The instance is reused, so the arrow left by an earlier call's title click is taken off;
    // section -1 stands for no column.
    DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    openCallerStatement(SQL);

    if (Style == pgWordSearch) {
        setLocalizaShown(true);
        Panel1->show();
        Pesquisar1->setEnabled(true);
        const lookup::SearchColumns columns = lookup::SearchColumns::single(fieldNames(), DefaultField);
        ComboBox1->clear();
        ComboBox1->addItems(columns.offered);
        ComboBox1->setCurrentIndex(columns.selected);
        selectOperator(DefaultOperator);
        // Must be set before runModal, since FormShow reads it as the window appears.
        Tag = 1;
    } else {
        setLocalizaShown(false);
        Panel1->hide();
        Pesquisar1->setEnabled(false);
        Tag = 0;
    }
    const QString orderColumn = OrderField.trimmed();
    if (!orderColumn.isEmpty())
        DBGrid1->horizontalHeader()->setSortIndicator(cdsMain.fields().indexOf(orderColumn), Qt::AscendingOrder);

    const int result = lookup::runModal(*this);
    QVariant value;
    // ResultField counts from 1 and field() from 0, so 3 reads field(2). The value is taken while
    // the table is still open, and a failure closes the table before the error goes on to the
    // caller.
    try {
        // A search that failed leaves no table, as an empty one: OK then picks nothing.
        if (result == QDialog::Accepted && cdsMain.active())
            value = cdsMain.field(ResultField - 1).value();
    } catch (...) {
        cdsMain.close();
        throw;
    }
    cdsMain.close();
    return value;
}

void TF_PesquisaGlobal7::cdsMainAfterOpen()
{
    // Each column is set either way, so one hidden for an earlier statement shows again. Hiding
    // keeps the indexes, so a title's number still matches cdsMain.fields().
    for (int column = 0; column < cdsMain.fieldCount(); ++column)
        DBGrid1->setColumnHidden(column, cdsMain.fields().at(column).name.toUpper() == QLatin1String("ROWID"));
    fitColumns();
}

void TF_PesquisaGlobal7::showEvent(QShowEvent* event)
{
    LookupDialog::showEvent(event);
    FormShow();
}

void TF_PesquisaGlobal7::FormShow()
{
    if (Tag == 1) {
        focusSearchText();
    } else {
        DBGrid1->setFocus();
    }
}

// Gives true when the search found one row or none, false when several rows are left to choose
// from or an error was shown.
bool TF_PesquisaGlobal7::B_LocalizaClick()
{
    try {
        {
            // The inner block ends the wait cursor before the single row is picked.
            lookup::WaitCursor wait;
            cdsMain.close();
            applySearchFilter();
            cdsMain.open();
        }
        switch (lookup::AutomaticPick::of(cdsMain)) {
        case lookup::AutomaticPick::Outcome::OneRow:
            B_OKClick();
            return true;
        case lookup::AutomaticPick::Outcome::SeveralRows:
            return false;
        case lookup::AutomaticPick::Outcome::NoRows:
            return true;
        }
    } catch (...) {
        forms::showCurrentException(this);
    }
    return false;
}

void TF_PesquisaGlobal7::reopenShowingErrors()
{
    try {
        lookup::WaitCursor wait;
        cdsMain.close();
        cdsMain.open();
    } catch (...) {
        forms::showCurrentException(this);
    }
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int column)
{
    if (column < 0 || column >= cdsMain.fieldCount())
        return;
    // Changes the statement only; the rows follow when the table is reopened.
    lookup::LookupStatement::setOrder(query.sql(), cdsMain.fields().at(column).name);
    reopenShowingErrors();
    // The order is always ascending, whatever the title's own toggle would show.
    DBGrid1->horizontalHeader()->setSortIndicator(cdsMain.active() ? column : -1, Qt::AscendingOrder);
}

void TF_PesquisaGlobal7::DBGrid1DblClick()
{
    B_OKClick();
}

bool TF_PesquisaGlobal7::eventFilter(QObject* watched, QEvent* event)
{
    // The grid is still null while buildLayout creates the widgets before it. Returning true keeps
    // the view from handling the double click as well; other buttons and events go on to the base
    // class.
    if (DBGrid1 != nullptr && watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        DBGrid1DblClick();
        return true;
    }
    return LookupDialog::eventFilter(watched, event);
}
