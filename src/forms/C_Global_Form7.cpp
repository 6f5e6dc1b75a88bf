#include "forms/C_Global_Form7.h"

#include "dac/FieldSet.h"
#include "forms/WindowFont.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableView>
#include <QToolBar>

namespace {

constexpr int kFontPoints = 8; // 11 pixels at 96 dpi
constexpr int kToolBarAreaHeight = 37;
constexpr int kTopStripHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;

QWidget* whitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

// Ctrl+Enter and Alt+Enter are other keys: only a plain or shifted Enter types the Enter
// character the rule is about.
bool isEnterCharacter(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

// The table view the focused control belongs to: the view itself, or its cell editor.
QTableView* tableViewOf(QWidget* focused, const QWidget* window)
{
    for (QWidget* widget = focused; widget != nullptr && widget != window; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<QTableView*>(widget))
            return view;
    }
    return nullptr;
}

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setSizeGripEnabled(false);

    setFont(forms::WindowFont::font(*this, kFontPoints));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    Panel_ToolBar = whitePanel(this, QStringLiteral("Panel_ToolBar"));
    Panel_TopToolBar = whitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));

    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    QPalette toolBarPalette = ToolBar1->palette();
    toolBarPalette.setColor(QPalette::Window, Qt::white);
    ToolBar1->setPalette(toolBarPalette);
    // A toolbar fills itself with the button colour unless told otherwise.
    ToolBar1->setBackgroundRole(QPalette::Window);
    ToolBar1->setAutoFillBackground(true);

    // The toolbar's controls sit where the layouts place them (place()), as buttons of
    // 70 x 26 designed pixels would; the toolbar's own layout is not used.
    Template_Separator1 = addToolBarSeparator(QStringLiteral("Template_Separator1"), 0, 4);
    Panel_Separator_1 = whitePanel(ToolBar1, QStringLiteral("Panel_Separator_1"));
    place(Panel_Separator_1, 4, 2, 1, 26);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    setClientSize(615, 335);
    forms::WindowFont::giveMenus(*this); // the toolbar's overflow menu
}

TCF_Global_Form7::~TCF_Global_Form7()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

QString TCF_Global_Form7::fontFamily()
{
    return forms::WindowFont::family();
}

int TCF_Global_Form7::scaled(int designedPixels) const
{
    return forms::WindowFont::scaled(*this, designedPixels);
}

void TCF_Global_Form7::place(QWidget* control, int left, int top, int width, int height) const
{
    // Scaling the edges, not the sizes, keeps controls that touch at 96 dpi touching.
    const int x = scaled(left);
    const int y = scaled(top);
    control->setGeometry(x, y, scaled(left + width) - x, scaled(top + height) - y);
}

QWidget* TCF_Global_Form7::addToolBarSeparator(const QString& name, int left, int width)
{
    auto* separator = new QFrame(ToolBar1);
    separator->setObjectName(name);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    place(separator, left, 2, width, 26);
    return separator;
}

void TCF_Global_Form7::setClientSize(int width, int height)
{
    setFixedSize(scaled(width), scaled(height));
    layOutToolBarArea();
}

void TCF_Global_Form7::layOutToolBarArea()
{
    const int width = this->width();
    Panel_ToolBar->setGeometry(0, 0, width, scaled(kToolBarAreaHeight));
    Panel_TopToolBar->setGeometry(0, 0, width, scaled(kTopStripHeight));
    ToolBar1->setGeometry(0, scaled(kTopStripHeight), width, scaled(kToolBarHeight));
    // The bevel lies on the bottom of the area, over the toolbar's last pixel row.
    const int bevelTop = scaled(kToolBarAreaHeight - kBevelHeight);
    Bevel_Panel->setGeometry(0, bevelTop, width, scaled(kToolBarAreaHeight) - bevelTop);
}

void TCF_Global_Form7::SetFlagField(dac::FieldSet& DataSet, const QStringList& Field, dac::ProviderFlags Flags)
{
    for (const QString& name : Field) {
        dac::FieldDef& field = DataSet.byName(name);
        field.providerFlags = Flags;
        field.required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(dac::FieldSet& DataSet, const QStringList& Keys)
{
    for (int i = 0; i < DataSet.count(); ++i) {
        dac::FieldDef& field = DataSet.at(i);
        if (Keys.contains(field.name, Qt::CaseSensitive))
            field.providerFlags = dac::ProviderFlags(dac::pfInUpdate) | dac::pfInWhere | dac::pfInKey;
        else
            field.providerFlags &= ~dac::ProviderFlags(dac::pfInWhere);
    }
}

bool TCF_Global_Form7::FormKeyPress(QWidget* focused, QKeyEvent* event)
{
    if (!isEnterCharacter(*event))
        return false;
    if (QTableView* view = tableViewOf(focused, this)) {
        if (focused == view) {
            moveToNextColumn(*view);
        } else {
            // A cell editor: its delegate commits and closes it on Enter through a queued call
            // made while the key is delivered; the move is queued behind that call.
            QMetaObject::invokeMethod(
                view,
                [view] {
                    QMetaObject::invokeMethod(
                        view, [view] { moveToNextColumn(*view); }, Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    focusNextChild();
    return true;
}

void TCF_Global_Form7::moveToNextColumn(QTableView& view)
{
    const QModelIndex current = view.currentIndex();
    if (!current.isValid())
        return;
    // Columns in the order the user sees them; hidden ones are skipped.
    const QHeaderView* header = view.horizontalHeader();
    const int count = header->count();
    const int visual = header->visualIndex(current.column());
    for (int step = 1; step <= count; ++step) {
        const int column = header->logicalIndex((visual + step) % count);
        if (!header->isSectionHidden(column)) {
            view.setCurrentIndex(current.siblingAtColumn(column));
            return;
        }
    }
}

bool TCF_Global_Form7::event(QEvent* event)
{
    // Key preview: the window looks at key presses before its controls do, but only while it
    // is the active window, so a window it opens keeps its own keys.
    if (event->type() == QEvent::WindowActivate)
        qApp->installEventFilter(this);
    else if (event->type() == QEvent::WindowDeactivate)
        qApp->removeEventFilter(this);
    return QDialog::event(event);
}

bool TCF_Global_Form7::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* receiver = static_cast<QWidget*>(watched);
    QWidget* focused = focusWidget() != nullptr ? focusWidget() : this;
    // A key the focused control leaves alone travels on to its parents; the rule applies once,
    // when the focused control is about to get it.
    if (receiver != focused || receiver->window() != this)
        return QDialog::eventFilter(watched, event);
    return FormKeyPress(focused, static_cast<QKeyEvent*>(event));
}

void TCF_Global_Form7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !centred_) {
        centreOnScreen();
        centred_ = true;
    }
}

void TCF_Global_Form7::centreOnScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(available.x() + (available.width() - frame.width()) / 2,
         available.y() + (available.height() - frame.height()) / 2);
}
