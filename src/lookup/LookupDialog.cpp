/*
 * Builds the controls and menus common to the lookup dialogs and routes buttons, menu entries and
 * keys to a few handlers. OK and cancel end the dialog with a result, while every search request
 * reaches the derived class's search method. That search can use the helpers here to turn the
 * panel's column, case, operator and text into a filter line and a bound value on the shared
 * query. An event filter on the search box takes Enter before the window's OK shortcut can and
 * selects the text when focus arrives.
 */
#include "lookup/LookupDialog.h"

#include "dac/DatabaseError.h"
#include "dac/StatementTrace.h"
#include "forms/WindowFont.h"
#include "lookup/LookupStatement.h"
#include "lookup/SearchFilter.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace lookup {

namespace {

QToolButton* toolbarButton(QToolBar* toolbar, const QString& caption, int width, int height, QAction** action = nullptr)
{
    auto* button = new QToolButton(toolbar);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(width, height);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // Navy while the button can be pressed; disabled, it keeps the style's greyed text.
    QPalette palette = button->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    QAction* added = toolbar->addWidget(button);
    if (action != nullptr)
        *action = added;
    return button;
}

QRadioButton* caseOption(QWidget* parent, const QString& caption)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setFont(forms::WindowFont::font(*parent, 8, true));
    return radio;
}

bool isEnterKey(const QKeyEvent* key)
{
    // The keypad's Enter arrives with the keypad modifier set, so that one is masked out;
    // Shift+Enter or Ctrl+Enter doesn't count.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// The table is built on the query and the model on the table, so the three members must stay
// declared in that order. The grid and search methods are pure virtual here, and nothing may call
// them during construction.
LookupDialog::LookupDialog(dac::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , query(connection)
    , cdsMain(&query)
    , model(cdsMain)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(forms::WindowFont::font(*this, 8));
    setSizeGripEnabled(true);
    buildToolbar();
    buildSearchControls();
    buildMenus();
    forms::WindowFont::giveMenus(*this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showPopupMenu(this, at); });
}

LookupDialog::~LookupDialog() = default;

int LookupDialog::scaled(int designedPixels) const
{
    return forms::WindowFont::scaled(*this, designedPixels);
}

void LookupDialog::buildToolbar()
{
    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    Panel_ToolBar->setFixedHeight(scaled(37));

    ToolBar2 = new QToolBar(Panel_ToolBar);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setFloatable(false);
    ToolBar2->setPalette(white);
    ToolBar2->setGeometry(0, 0, scaled(300), scaled(35));
    B_OK = toolbarButton(ToolBar2, QStringLiteral("&OK"), scaled(65), scaled(26));
    B_Cancela = toolbarButton(ToolBar2, QStringLiteral("&Cancela"), scaled(65), scaled(26));
    localizaDivider_ = ToolBar2->addSeparator();
    B_Localiza = toolbarButton(ToolBar2, QStringLiteral("&Localizar"), scaled(65), scaled(26), &localizaAction_);
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // The search box starts empty and signals only on a change, so the initial disabled state has
    // to be set here.
    B_Localiza->setEnabled(false);

    auto* rule = new QFrame(Panel_ToolBar);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // Laid out once at a generous width; the panel clips what sticks out, so the line needs no
    // resizing along with the window.
    rule->setGeometry(0, scaled(35), scaled(2000), 2);

    connect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connect(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
}

void LookupDialog::buildSearchControls()
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(scaled(145));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setFixedWidth(scaled(81));
    ComboBox2->addItems(SearchPredicate::operators());
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(scaled(196));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    Word_Search->installEventFilter(this);
    connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString& text) { Word_SearchChange(text); });
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });

    RadioMaiuscula = caseOption(this, QStringLiteral("&Maiúsculas"));
    RadioMinuscula = caseOption(this, QStringLiteral("Mi&núsculas"));
    RadioIdentico = caseOption(this, QStringLiteral("&Idêntico"));
    // The three options share a parent, so Qt unchecks the others when one is checked.
    RadioMaiuscula->setChecked(true);
}

void LookupDialog::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Localizar"));
    Pesquisar1->setShortcut(Qt::Key_F3);
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setShortcut(Qt::Key_Escape);
    // The window carries the actions too, so their keys work wherever the focus is.
    for (QAction* action : {Pesquisar1, OK1, Cancela1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(Pesquisar1, &QAction::triggered, this, [this] { Pesquisar1Click(); });
    connect(OK1, &QAction::triggered, this, [this] { OK1Click(); });
    connect(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(); });

    PopupMenu2 = new QMenu(Word_Search);
    // Enter in the search box is served by its key handler; the menu shows the key.
    Localizar1 = PopupMenu2->addAction(QStringLiteral("Localizar"));
    Localizar1->setShortcut(Qt::Key_Return);
    connect(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
}

void LookupDialog::setLocalizaShown(bool shown)
{
    localizaDivider_->setVisible(shown);
    localizaAction_->setVisible(shown);
}

SearchPredicate LookupDialog::Predicado(const QString& operador, const QString& valor)
{
    return SearchPredicate::build(operador, valor);
}

void LookupDialog::B_OKClick()
{
    // The toolbar button, the popup entry and the Enter shortcut all end here, so the dialog
    // closes the same way for each.
    done(QDialog::Accepted);
}

void LookupDialog::B_CancelaClick()
{
    done(QDialog::Rejected);
}

void LookupDialog::OK1Click()
{
    B_OKClick();
}

void LookupDialog::Cancela1Click()
{
    B_CancelaClick();
}

void LookupDialog::Pesquisar1Click()
{
    // A click made by code runs the search even while the button is disabled.
    B_LocalizaClick();
}

void LookupDialog::Localizar1Click()
{
    // A search may have closed the dialog, and a hidden window's grid shouldn't be given the
    // focus. After a false result the focus stays where it was.
    if (B_LocalizaClick() && isVisible())
        grid()->setFocus();
}

void LookupDialog::Word_SearchChange(const QString& text)
{
    // Only the length matters: a single space already enables the button.
    B_Localiza->setEnabled(!text.isEmpty());
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Word_Search) {
        if (event->type() == QEvent::FocusIn && selectOnFocusIn_) {
            // The box handles the event first, because its own focus handling would otherwise
            // change the selection afterwards. Returning true then keeps the event from being
            // delivered a second time.
            Word_Search->event(event);
            Word_Search->selectAll();
            // Focus given while the window is still being shown comes again with its activation.
            selectOnFocusIn_ = !isActiveWindow();
            return true;
        }
        // Enter belongs to the search box, not to the window's OK key.
        if (event->type() == QEvent::ShortcutOverride && isEnterKey(static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes Qt send the key on as an ordinary key press instead of
            // firing the OK shortcut; the branch below then runs the search.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent*>(event))) {
            Localizar1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

SearchCase LookupDialog::searchCase() const
{
    if (RadioMinuscula->isChecked())
        return SearchCase::Minusculas;
    if (RadioIdentico->isChecked())
        return SearchCase::Identico;
    // Upper case is also the fallback if no option is checked.
    return SearchCase::Maiusculas;
}

void LookupDialog::applySearchFilter()
{
    // Built completely before the query is touched, so an exception while building leaves the
    // earlier filter line and value in place. The query isn't run here; the caller has to open it
    // again for the new filter to take effect.
    const SearchFilter filter =
        SearchFilter::build(ComboBox1->currentText(), searchCase(), ComboBox2->currentText(), Word_Search->text());
    LookupStatement::setFilter(query.sql(), filter.line);
    query.setParam(QLatin1String(SearchPredicate::kParameterName), filter.value, dac::FieldType::Text);
}

void LookupDialog::selectOperator(int position)
{
    // Position 3 selects index 2. Position 0, or one past the end of the list, gives -1, which
    // leaves no operator selected.
    ComboBox2->setCurrentIndex(position >= 1 && position <= ComboBox2->count() ? position - 1 : -1);
}

void LookupDialog::openCallerStatement(const QString& callerSql)
{
    try {
        cdsMain.open();
    } catch (const dac::DatabaseError& error) {
        // A translation error already quotes the caller's line where it failed.
        if (error.statementFirstLine() != dac::maskedFirstLine(query.text()))
            throw;
        // Driver code and message are carried over unchanged; only the quoted statement line is
        // replaced, and it goes through the same masking as the original.
        throw dac::DatabaseError(error.driverCode(), error.driverMessage(), dac::maskedFirstLine(callerSql));
    }
}

QStringList LookupDialog::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < cdsMain.fieldCount(); ++i)
        names << cdsMain.fields().at(i).name;
    return names;
}

void LookupDialog::showPopupMenu(QWidget* source, const QPoint& position)
{
    // The position is relative to `source`, so passing another widget than the one clicked would
    // open the menu in the wrong place. The call returns at once, and the chosen action arrives
    // later through its signal.
    PopupMenu1->popup(source->mapToGlobal(position));
}

void LookupDialog::focusSearchText()
{
    // Set before the focus request, which can deliver the focus event immediately. If the box
    // already has the focus no such event comes, so the text is also selected directly below.
    selectOnFocusIn_ = true;
    Word_Search->setFocus();
    Word_Search->selectAll();
}

void LookupDialog::fitColumns()
{
    QTableView* view = grid();
    view->resizeColumnsToContents();
    const int widest = scaled(320);
    // The view must have a model by now. The limit only narrows: with a maximum of 320 pixels, a
    // 500-pixel column is cut to 320 and a 90-pixel one stays as it is.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (view->columnWidth(column) > widest)
            view->setColumnWidth(column, widest);
    }
    // Sizing the last column by its contents takes it off a header's stretch until the grid is
    // next resized; laid out again, it takes the rest of the width as when the dialog opened.
    QHeaderView* titles = view->horizontalHeader();
    // The property has to go off and on again, since setting it to the value it already has
    // wouldn't lay the header out anew.
    if (titles->stretchLastSection()) {
        titles->setStretchLastSection(false);
        titles->setStretchLastSection(true);
    }
}

} // namespace lookup
