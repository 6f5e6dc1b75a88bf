/*
 * Builds a modal print-preview dialog in code and routes its buttons, menu, keys and edit boxes to
 * one ReportViewer. Execute binds a report and ExecuteArchive loads saved pages; both end in
 * showModally, and the show event then runs FormShow, which puts the focus in the page box.
 * Entering that box generates a bound report, with Executed marking it done, and leaving the box
 * goes to the number in it. The viewer answers through signals that refresh the page box, zoom
 * list, hit count and status line. Paging, zoom and print calls from the toolbar run inside
 * runShowingErrors, so a failure becomes a message.
 */
#include "forms/U_Preview7.h"

#include "forms/EngineTexts.h"
#include "forms/NumEdit.h"
#include "forms/NumberText.h"
#include "forms/PreviewIcons.h"
#include "forms/StandardMessage.h"
#include "forms/WindowFont.h"
#include "report/devices/PageArchive.h"
#include "report/model/ReportError.h"
#include "report/widgets/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

const QColor kNavy(0, 0, 128);
// The page-number box is designed for three digits; longer numbers get a smaller font down to
// this size rather than being cut off.
constexpr int kSmallestPageNumberPoints = 6;

// One row of the zoom list. buildZoomGroup fills the combo box from the texts, and
// AdrockComboBox1Change finds the row again by comparing text, so a text changed here changes both
// sides together.
struct ZoomItem {
    const char* text; // UTF-8
    report::ZoomMode setting;
    // Rows with another mode carry 0 here, and it is not read for them.
    int percentage; // for ZoomMode::Percentage
};

// The zoom list, in its order; the first item whose text matches the list's text wins.
constexpr ZoomItem kZoomItems[] = {
    {"Largura da Página", report::ZoomMode::PageWidth, 0},
    {"Página Inteira", report::ZoomMode::WholePage, 0},
    {"Tamanho Normal", report::ZoomMode::Percentage, 100},
    {"10%", report::ZoomMode::Percentage, 10},
    {"25%", report::ZoomMode::Percentage, 25},
    {"50%", report::ZoomMode::Percentage, 50},
    {"75%", report::ZoomMode::Percentage, 75},
    {"100%", report::ZoomMode::Percentage, 100},
    {"150%", report::ZoomMode::Percentage, 150},
};

// One runner shared by all preview windows. It starts empty, and showModally takes an empty runner
// to mean exec().
TCF_Preview7::ModalRunner& modalRunner()
{
    static TCF_Preview7::ModalRunner runner;
    return runner;
}

QString chooseArchiveInDialog(QWidget& parent)
{
    return QFileDialog::getOpenFileName(&parent, QStringLiteral("Abrir arquivo de páginas"), QString(),
                                        QStringLiteral("Arquivos de páginas (*.raf);;Todos os arquivos (*)"));
}

// Shared by all preview windows like the modal runner, but it starts with the file dialog and
// setArchiveChooser never leaves it empty, so Abrir1Click can call it without a test.
TCF_Preview7::ArchiveChooser& archiveChooser()
{
    static TCF_Preview7::ArchiveChooser chooser = chooseArchiveInDialog;
    return chooser;
}

// Works on a copy of the widget's palette and changes a single role, so the other colours stay as
// they were. The role must be the one the widget draws its text with: WindowText for labels,
// ButtonText for tool buttons.
void paintNavy(QWidget* widget, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    palette.setColor(role, kNavy);
    widget->setPalette(palette);
}

QFrame* loweredPanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

QLabel* navyLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    paintNavy(label, QPalette::WindowText);
    return label;
}

// Builds an icon button that is raised only under the mouse. The parent owns it; the caller sets
// its place and its connections.
QToolButton* flatButton(QWidget* parent, const QString& name, const QString& hint, const QIcon& icon, int iconPixels)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(iconPixels, iconPixels));
    button->setAutoRaise(true);
    // A click must not take the focus from the page box. If it did, paging with the mouse would
    // run NumEdit1Exit first and end the keyboard scrolling that works only while that box has the
    // focus.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Creates one action that serves as both menu entry and window shortcut. The window owns it, so it
// lives as long as the dialog; the menu only refers to it.
QAction* menuItem(QWidget* window, QMenu* menu, const QString& name, const QString& caption,
                  const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, window);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(action);
    // On the window too, so the shortcut works from every control while the menu is closed.
    window->addAction(action);
    return action;
}

} // namespace

// The order of the build calls matters. The viewer must exist before buildPopupMenu, which
// connects the zoom items straight to it, and all controls must exist before the tab order and the
// connections below use them.
TCF_Preview7::TCF_Preview7(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CF_Preview7"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(forms::WindowFont::font(*this, 8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);

    // Created between the toolbar and the status line because the layout stacks widgets in the
    // order they are added. Its stretch of 1 gives it the height the two fixed-height bars leave.
    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setStatusTexts(forms::viewerStatusTexts());
    ppViewer1->setPrintDialogTexts(forms::printDialogTexts());
    layout->addWidget(ppViewer1, 1);

    buildStatusLine();
    layout->addWidget(Panel1);
    buildPopupMenu();
    // Runs after buildPopupMenu, when the window's menu exists.
    forms::WindowFont::giveMenus(*this);

    // Tab goes from the page box to the zoom list, the search box and then the viewer. The tool
    // buttons take no focus and are not part of the chain.
    setTabOrder(NumEdit1, AdrockComboBox1);
    setTabOrder(AdrockComboBox1, E_Localizar);
    setTabOrder(E_Localizar, ppViewer1);

    connect(B_Sair, &QToolButton::clicked, this, &TCF_Preview7::B_SairClick);
    connect(B_Imprime, &QToolButton::clicked, this, &TCF_Preview7::B_ImprimeClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton6Click);
    connect(NumEdit1, &forms::TNumEdit::entered, this, &TCF_Preview7::NumEdit1Enter);
    connect(NumEdit1, &forms::TNumEdit::exited, this, &TCF_Preview7::NumEdit1Exit);
    // Lets eventFilter see the box's keys before the box does. The search box gets the same filter
    // in buildSearchGroup.
    NumEdit1->installEventFilter(this);
    // Only a choice of the user runs the zoom handler, never a selection made in code.
    connect(AdrockComboBox1, &QComboBox::activated, this, &TCF_Preview7::AdrockComboBox1Change);
    // The way back from the viewer: whatever moved the page or changed the zoom, the controls
    // follow these signals instead of being set by each handler.
    connect(ppViewer1, &report::ReportViewer::pageChanged, this, &TCF_Preview7::ppViewer1PageChange);
    connect(ppViewer1, &report::ReportViewer::statusChanged, this, &TCF_Preview7::ppViewer1StatusChange);
    connect(ppViewer1, &report::ReportViewer::generationFailed, this, &TCF_Preview7::ppViewer1GenerationFailed);
    connect(ppViewer1, &report::ReportViewer::zoomStepped, this, &TCF_Preview7::showZoomPercentage);
    connect(ppViewer1, &report::ReportViewer::searchChanged, this, &TCF_Preview7::showSearchCount);
    // Goes straight to the viewer, so the search text follows each keystroke; the hit count comes
    // back through searchChanged.
    connect(E_Localizar, &QLineEdit::textChanged, ppViewer1, &report::ReportViewer::setSearchText);
    connect(SB_Proxima, &QToolButton::clicked, this, &TCF_Preview7::findNext);
    connect(SB_Anterior, &QToolButton::clicked, this, &TCF_Preview7::findPrevious);

    // The size must be set before the move, since rect() is used to centre the window. On a free
    // area of 1920 by 1040 at the origin, an unscaled 941 by 658 window gets 959 - 470 = 489 and
    // 519 - 328 = 191 as its top left corner. The owner's screen is preferred, so the preview
    // opens on the same monitor.
    resize(scaled(941), scaled(658));
    if (const QScreen* shown = owner != nullptr ? owner->screen() : screen())
        move(shown->availableGeometry().center() - rect().center());
}

// Once this body ends, viewerStatus_ and notice_ are destroyed, while the child widgets are
// deleted later by the QWidget base. A handler running in between would work on members that are
// gone.
TCF_Preview7::~TCF_Preview7()
{
    // The controls outlive this part of the window and still signal while QDialog hides and
    // destroys them (the box reformats its text, loses the focus); none of it may reach the
    // handlers here.
    NumEdit1->removeEventFilter(this);
    E_Localizar->removeEventFilter(this);
    // Cuts only the connections from these controls to this window; those between the controls
    // themselves stay.
    for (QObject* control : {static_cast<QObject*>(NumEdit1), static_cast<QObject*>(AdrockComboBox1),
                             static_cast<QObject*>(ppViewer1), static_cast<QObject*>(E_Localizar)})
        control->disconnect(this);
}

int TCF_Preview7::scaled(int designedPixels) const
{
    return forms::WindowFont::scaled(*this, designedPixels);
}

// Takes design pixels relative to the control's parent and scales all four values. Code that needs
// a computed size calls this first and then corrects the scaled result with move() or resize().
void TCF_Preview7::place(QWidget* control, int left, int top, int width, int height) const
{
    control->setGeometry(scaled(left), scaled(top), scaled(width), scaled(height));
}

// Only the bottom edge line is in a layout; the buttons and groups have fixed places set by
// place(). The three groups are built left to right, because the search group reads the final
// geometry of the zoom group.
void TCF_Preview7::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(scaled(55));
    auto* edge = new QFrame(ToolBar1);
    edge->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* edgeLayout = new QVBoxLayout(ToolBar1);
    edgeLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes all spare height and so pushes the line to the bottom of the bar, below
    // the 50 pixel high controls in the 55 pixel design.
    edgeLayout->addStretch(1);
    edgeLayout->addWidget(edge);

    const QFont captionFont = forms::WindowFont::font(*this, 8, true);
    const int bigIcon = scaled(24);
    B_Sair = flatButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("Fechar a janela"),
                        forms::PreviewIcons::exit(bigIcon), bigIcon);
    B_Sair->setText(QStringLiteral("&Sair"));
    B_Imprime = flatButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("Imprimir o relatório"),
                           forms::PreviewIcons::printer(bigIcon), bigIcon);
    B_Imprime->setText(QStringLiteral("&Imprime"));
    for (QToolButton* button : {B_Sair, B_Imprime}) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFont(captionFont);
        paintNavy(button, QPalette::ButtonText);
    }
    place(B_Sair, 0, 0, 65, 50);
    place(B_Imprime, 65, 0, 65, 50);

    ToolButton7 = new QFrame(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    place(ToolButton7, 130, 0, 8, 50);

    Panel4 = new QWidget(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    place(Panel4, 138, 0, 543, 50);
    buildPagingGroup();
    buildZoomGroup();
    buildSearchGroup();
}

// Places the controls before setting up the page box, because fitPageNumberFont measures the box's
// width.
void TCF_Preview7::buildPagingGroup()
{
    Panel2 = loweredPanel(Panel4, QStringLiteral("Panel2"));
    place(Panel2, 0, 0, 155, 49);
    Label2 = navyLabel(Panel2, QStringLiteral("Label2"), QStringLiteral("Paginação"));
    Label2->move(scaled(53), scaled(2));
    Label2->adjustSize();

    using Step = forms::PreviewIcons::PageStep;
    const int smallIcon = scaled(16);
    SpeedButton3 = flatButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"),
                              forms::PreviewIcons::page(Step::First, smallIcon), smallIcon);
    SpeedButton4 = flatButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"),
                              forms::PreviewIcons::page(Step::Prior, smallIcon), smallIcon);
    NumEdit1 = new forms::TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    SpeedButton5 = flatButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"),
                              forms::PreviewIcons::page(Step::Next, smallIcon), smallIcon);
    SpeedButton6 = flatButton(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral("Última página"),
                              forms::PreviewIcons::page(Step::Last, smallIcon), smallIcon);
    place(SpeedButton3, 7, 20, 25, 25);
    place(SpeedButton4, 34, 20, 25, 25);
    place(NumEdit1, 61, 19, 34, 24);
    place(SpeedButton5, 98, 20, 25, 25);
    place(SpeedButton6, 125, 20, 25, 25);

    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFont(forms::WindowFont::font(*this, 10, true));
    // Connected before the value is set below, so the first number is already fitted. Later
    // changes, typed or set by the viewer, take the same path.
    connect(NumEdit1, &QLineEdit::textChanged, this, &TCF_Preview7::fitPageNumberFont);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    // The window's menu is the box's too.
    NumEdit1->setContextMenuPolicy(Qt::NoContextMenu);
}

// Starts again from 10 points at each text change, so the font grows back when the number gets
// shorter.
void TCF_Preview7::fitPageNumberFont()
{
    // Besides its frame a line edit keeps 2 pixels of margin on each side and room for the
    // caret.
    const int frame = NumEdit1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, NumEdit1);
    // The last three terms are the frame on both sides, the margins and one pixel for the caret.
    // With a width of 34 and a frame of 1 this leaves 34 - 2 - 4 - 1 = 27 pixels for the digits.
    const int room = NumEdit1->width() - 2 * frame - 2 * 2 - 1;
    int points = 10;
    QFont font = forms::WindowFont::font(*this, points, true);
    // Tries one point less each time until the text fits. At the smallest size it stops even if
    // the text is still too wide.
    while (points > kSmallestPageNumberPoints && QFontMetrics(font).horizontalAdvance(NumEdit1->text()) > room)
        font = forms::WindowFont::font(*this, --points, true);
    // Skips the update when the size stays the same, which is the usual case while typing.
    if (font != NumEdit1->font())
        NumEdit1->setFont(font);
}

// Fills the list before measuring it, since the width the box asks for depends on its texts.
void TCF_Preview7::buildZoomGroup()
{
    Panel3 = loweredPanel(Panel4, QStringLiteral("Panel3"));
    Label3 = navyLabel(Panel3, QStringLiteral("Label3"), QStringLiteral("Zoom"));
    Label3->adjustSize();

    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    for (const ZoomItem& item : kZoomItems)
        AdrockComboBox1->addItem(QString::fromUtf8(item.text));
    AdrockComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // The designed width, unless the window face is too wide for "Largura da Página":
    // then the group grows to the right, into the toolbar's free space, and keeps its label
    // centred.
    const int extra = std::max(0, AdrockComboBox1->sizeHint().width() - scaled(124));
    // place() gives the designed sizes and the extra pixels are added afterwards, already in
    // screen pixels. If the box asks for 128 where 124 are designed, extra is 4: the panel grows
    // from 138 to 142, the box from 124 to 128, and the label moves from 51 to 53.
    place(Panel3, 158, 0, 138, 49);
    Panel3->resize(Panel3->width() + extra, Panel3->height());
    place(AdrockComboBox1, 7, 21, 124, 22);
    AdrockComboBox1->resize(AdrockComboBox1->width() + extra, AdrockComboBox1->height());
    Label3->move(scaled(51) + extra / 2, scaled(3));
}

// Must run after buildZoomGroup, as the panel's left edge is taken from the zoom panel's actual
// width.
void TCF_Preview7::buildSearchGroup()
{
    Panel5 = loweredPanel(Panel4, QStringLiteral("Panel5"));
    place(Panel5, 299, 0, 240, 49);
    // QRect::right() is the last pixel inside the panel, hence the + 1. Without extra width,
    // right() is 158 + 138 - 1 = 295, and 295 + 1 + 3 gives the designed 299.
    Panel5->move(Panel3->geometry().right() + 1 + scaled(3), Panel5->y());
    Label5 = navyLabel(Panel5, QStringLiteral("Label5"), QStringLiteral("Localizar"));
    Label5->adjustSize();
    Label5->move((Panel5->width() - Label5->width()) / 2, scaled(3));

    E_Localizar = new QLineEdit(Panel5);
    E_Localizar->setObjectName(QStringLiteral("E_Localizar"));
    E_Localizar->setToolTip(QStringLiteral("Localizar texto (Ctrl+F); Enter: próxima, Shift+Enter: anterior"));
    E_Localizar->setClearButtonEnabled(true);
    place(E_Localizar, 7, 21, 120, 22);
    const int smallIcon = scaled(16);
    using Step = forms::PreviewIcons::PageStep;
    SB_Anterior = flatButton(Panel5, QStringLiteral("SB_Anterior"), QStringLiteral("Ocorrência anterior (Shift+F3)"),
                             forms::PreviewIcons::page(Step::Prior, smallIcon), smallIcon);
    SB_Proxima = flatButton(Panel5, QStringLiteral("SB_Proxima"), QStringLiteral("Próxima ocorrência (F3)"),
                            forms::PreviewIcons::page(Step::Next, smallIcon), smallIcon);
    place(SB_Anterior, 129, 20, 25, 25);
    place(SB_Proxima, 155, 20, 25, 25);
    L_Ocorrencias = new QLabel(Panel5);
    L_Ocorrencias->setObjectName(QStringLiteral("L_Ocorrencias"));
    place(L_Ocorrencias, 182, 21, 55, 22);
    // Needed for Enter and Shift+Enter, which eventFilter turns into a search for the next or
    // previous hit.
    E_Localizar->installEventFilter(this);
}

// Builds the single text line at the bottom. ppViewer1StatusChange writes it; the dots stand there
// until the first status or notice arrives.
void TCF_Preview7::buildStatusLine()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(forms::WindowFont::font(*this, 8, true));
    // An error's text is shown as it is, never read as markup; a line longer than the window is
    // cut at the right rather than widening it.
    L_Status->setTextFormat(Qt::PlainText);
    // Ignored makes the layout disregard the width the text asks for, so a long message puts no
    // minimum width on the window.
    L_Status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // One line of the status font, whole, even where the font is taller than the design's.
    Panel1->setFixedHeight(std::max(scaled(15), scaled(2) + L_Status->fontMetrics().height()));
    auto* statusLayout = new QHBoxLayout(Panel1);
    statusLayout->setContentsMargins(scaled(11), scaled(2), 0, 0);
    statusLayout->addWidget(L_Status, 1, Qt::AlignTop);
}

// Builds the context menu and with it the window's shortcuts. It needs ppViewer1 to exist, because
// the zoom items call the viewer directly and not through a handler here.
void TCF_Preview7::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Abrir1 = menuItem(this, PopupMenu1, QStringLiteral("Abrir1"), QStringLiteral("Abrir..."),
                      QKeySequence(Qt::CTRL | Qt::Key_O));
    N4 = PopupMenu1->addSeparator();
    N4->setObjectName(QStringLiteral("N4"));
    Imprime1 = menuItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Irparapgina1 = menuItem(this, PopupMenu1, QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 =
        menuItem(this, PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The later setShortcuts() call replaces the whole list, so the shortcut given here is
    // repeated in it.
    Ampliar1 = menuItem(this, PopupMenu1, QStringLiteral("Ampliar1"), QStringLiteral("Ampliar"),
                        QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // Plus is a shifted key on many layouts; Ctrl with the key under it zooms too.
    Ampliar1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    Reduzir1 = menuItem(this, PopupMenu1, QStringLiteral("Reduzir1"), QStringLiteral("Reduzir"),
                        QKeySequence(Qt::CTRL | Qt::Key_Minus));
    Localizar1 = menuItem(this, PopupMenu1, QStringLiteral("Localizar1"), QStringLiteral("Localizar..."),
                          QKeySequence(Qt::CTRL | Qt::Key_F));
    LocalizarProxima1 = menuItem(this, PopupMenu1, QStringLiteral("LocalizarProxima1"),
                                 QStringLiteral("Próxima ocorrência"), QKeySequence(Qt::Key_F3));
    LocalizarAnterior1 = menuItem(this, PopupMenu1, QStringLiteral("LocalizarAnterior1"),
                                  QStringLiteral("Ocorrência anterior"), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    N3 = PopupMenu1->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));

    connect(Abrir1, &QAction::triggered, this, &TCF_Preview7::Abrir1Click);
    connect(Imprime1, &QAction::triggered, this, &TCF_Preview7::Imprime1Click);
    connect(Irparapgina1, &QAction::triggered, this, &TCF_Preview7::Irparapgina1Click);
    connect(Zoom1, &QAction::triggered, this, &TCF_Preview7::Zoom1Click);
    connect(Ampliar1, &QAction::triggered, ppViewer1, &report::ReportViewer::zoomIn);
    connect(Reduzir1, &QAction::triggered, ppViewer1, &report::ReportViewer::zoomOut);
    connect(Sair1, &QAction::triggered, this, &TCF_Preview7::Sair1Click);
    connect(Localizar1, &QAction::triggered, this, &TCF_Preview7::Localizar1Click);
    connect(LocalizarProxima1, &QAction::triggered, this, &TCF_Preview7::findNext);
    connect(LocalizarAnterior1, &QAction::triggered, this, &TCF_Preview7::findPrevious);

    // With this policy Qt emits a signal with a position in window coordinates, which popup()
    // needs in screen coordinates. popup() returns at once and does not wait for a choice.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
}

// Only binds the report. Generation starts later, when showing the window moves the focus into the
// page box.
void TCF_Preview7::Execute(report::Report& Report)
{
    ppViewer1->setReport(&Report);
    showModally();
}

// Has no runShowingErrors around it, so a read error reaches the caller and showModally is not
// run.
void TCF_Preview7::ExecuteArchive(const QString& fileName)
{
    // A null report is what NumEdit1Enter tests, so the focus arriving in the page box does not
    // start a generation over the archive's pages.
    ppViewer1->setReport(nullptr);
    ppViewer1->showDocument(std::make_shared<report::Document>(report::PageArchive::read(fileName)));
    nameArchiveInTitle(fileName);
    showModally();
}

// Shared end of both Execute methods. The maximised state is added to the current flags, and the
// size set in the constructor remains the one for the restored window.
void TCF_Preview7::showModally()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    if (const ModalRunner& runner = modalRunner())
        runner(*this);
    else
        exec();
}

// Reads the whole archive into a local document first and touches the viewer only once that has
// worked. A failed read leaves by the exception, before the report is unbound or the title
// changed.
void TCF_Preview7::openArchive(const QString& fileName)
{
    forms::runShowingErrors(this, [this, &fileName] {
        std::shared_ptr<report::Document> document;
        try {
            document = std::make_shared<report::Document>(report::PageArchive::read(fileName));
        } catch (const report::ReportError& error) {
            // The engine says what is wrong in its own words; the user reads first what failed.
            throw report::ReportError(QStringLiteral("Não foi possível abrir o arquivo de páginas %1.\n%2")
                                          .arg(QDir::toNativeSeparators(fileName), error.message()));
        }
        // The report the window was opened on is left alone; only its pages leave the window.
        ppViewer1->setReport(nullptr);
        ppViewer1->showDocument(std::move(document));
        nameArchiveInTitle(fileName);
        // Marks the showing as done, just as a finished generation does.
        Executed = true;
    });
}

// Shows the file name without its folder: "pasta/vendas.raf" gives "Visualização - vendas.raf".
void TCF_Preview7::nameArchiveInTitle(const QString& fileName)
{
    setWindowTitle(QStringLiteral("Visualização - %1").arg(QFileInfo(fileName).fileName()));
}

// Takes effect for all preview windows. An empty chooser puts the file dialog back, and passing
// the returned one in again restores the earlier state.
TCF_Preview7::ArchiveChooser TCF_Preview7::setArchiveChooser(ArchiveChooser chooser)
{
    ArchiveChooser previous = std::move(archiveChooser());
    archiveChooser() = chooser ? std::move(chooser) : chooseArchiveInDialog;
    return previous;
}

// Also applies to all windows. Unlike the archive chooser, an empty runner is stored as it is,
// since showModally tests for it.
TCF_Preview7::ModalRunner TCF_Preview7::setModalRunner(ModalRunner runner)
{
    ModalRunner previous = std::move(modalRunner());
    modalRunner() = std::move(runner);
    return previous;
}

// Set on this window's viewer alone, unlike the two static setters.
void TCF_Preview7::setPrintDialogRunner(forms::PrintDialogRunner runner)
{
    ppViewer1->setPrintDialogRunner(std::move(runner));
}

// A spontaneous event comes from the window system, such as restoring a minimised window. It must
// not run FormShow, which would clear Executed and have the report generated again.
void TCF_Preview7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Minimising also sends a hide event, but a spontaneous one, and a running generation goes on
// through it.
void TCF_Preview7::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Nothing may generate from a closed window: its caller may release the report next.
    if (!event->spontaneous())
        ppViewer1->cancel();
}

// Handles Esc without modifiers and leaves every other key to QDialog.
void TCF_Preview7::keyPressEvent(QKeyEvent* event)
{
    // Esc normally reaches the window as Sair1's shortcut; should it come as a plain key it
    // still closes through Sair1, never through QDialog's own reject as well.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Sair1->trigger();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs before the watched box handles the event. Keys of the page box are passed on after the
// window's own action, while Enter in the search box is consumed here.
bool TCF_Preview7::eventFilter(QObject* watched, QEvent* event)
{
    // The box's key-down event: the window acts first, then the box still gets the key.
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress)
        NumEdit1KeyDown(static_cast<QKeyEvent*>(event));
    // Enter in the search box goes to the next hit, Shift+Enter to the previous one.
    if (watched == E_Localizar && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Resets the window for a new showing. The order counts: setting the focus can run NumEdit1Enter
// at once, and that must already find Executed false.
void TCF_Preview7::FormShow()
{
    Executed = false;
    // Selecting in code does not emit activated, so this changes the list's display and does not
    // call the zoom handler.
    AdrockComboBox1->setCurrentIndex(0);
    // First in tab order: as the window opens the box gets the focus, and with it generation.
    NumEdit1->setFocus(Qt::TabFocusReason);
}

// Runs whenever the page box gains the focus, which also happens after a zoom choice or a closed
// file dialog. The test of Executed keeps those later visits from generating again.
void TCF_Preview7::NumEdit1Enter()
{
    // An archive's pages are shown as they are; only a bound report is generated.
    if (Executed || ppViewer1->report() == nullptr)
        return;
    forms::runShowingErrors(this, [this] {
        ppViewer1->generate();
        // Reached only if generate() returns. When it throws, the flag stays false and the next
        // entry into the box tries again.
        Executed = true;
    });
}

// Serves both leaving the box and pressing Enter in it, so after Enter the same page is asked for
// once more when the focus leaves.
void TCF_Preview7::NumEdit1Exit()
{
    forms::runShowingErrors(this, [this] {
        const int page = forms::NumberText::toInteger(forms::NumberText::general(NumEdit1->Value()));
        ppViewer1->goToPage(page);
    });
}

// Lets the page box drive the viewer: arrows scroll by one increment, PageUp and PageDown by ten
// or to the neighbouring page, and Home and End go to the edges of the page or, with Ctrl, of the
// report.
void TCF_Preview7::NumEdit1KeyDown(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        NumEdit1Exit();
        return;
    }
    // Keys from the numeric keypad carry an extra modifier, which is masked out so that Ctrl with
    // the keypad's Home or End counts too. Ctrl+Shift does not match and takes the branch without
    // Ctrl.
    const bool exactlyCtrl = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    report::ReportViewer& viewer = *ppViewer1;
    // The scroll position at which the page's end is in view: a range of 1200 and a viewport of
    // 800 give 400. It is a function, not a stored number, because it must be computed again after
    // a page change.
    const auto bottom = [&viewer] { return viewer.verticalRange() - viewer.viewportHeight(); };
    forms::runShowingErrors(this, [&] {
        switch (key) {
        case Qt::Key_PageUp:
            // Already at the top, so turn back a page and continue at its end, as when reading
            // backwards. Otherwise scroll up by ten increments: from 300 with an increment of 8 to
            // 220.
            if (viewer.verticalPosition() == 0) {
                viewer.previousPage();
                viewer.setVerticalPosition(bottom());
            } else {
                viewer.setVerticalPosition(viewer.verticalPosition() - 10 * viewer.verticalIncrement());
            }
            break;
        case Qt::Key_PageDown:
            // At the end of the page, the next one is shown from its top; elsewhere the view moves
            // ten increments down.
            if (viewer.verticalPosition() == bottom()) {
                viewer.nextPage();
                viewer.setVerticalPosition(0);
            } else {
                viewer.setVerticalPosition(viewer.verticalPosition() + 10 * viewer.verticalIncrement());
            }
            break;
        case Qt::Key_Home:
            if (exactlyCtrl)
                viewer.firstPage();
            else
                viewer.setVerticalPosition(0);
            break;
        case Qt::Key_End:
            if (exactlyCtrl)
                viewer.lastPage();
            else
                viewer.setVerticalPosition(bottom());
            break;
        case Qt::Key_Left:
            viewer.setHorizontalPosition(viewer.horizontalPosition() - viewer.horizontalIncrement());
            break;
        case Qt::Key_Right:
            viewer.setHorizontalPosition(viewer.horizontalPosition() + viewer.horizontalIncrement());
            break;
        case Qt::Key_Up:
            viewer.setVerticalPosition(viewer.verticalPosition() - viewer.verticalIncrement());
            break;
        case Qt::Key_Down:
            viewer.setVerticalPosition(viewer.verticalPosition() + viewer.verticalIncrement());
            break;
        default:
            break;
        }
    });
}

// Looks the choice up by text and not by index, since the list may hold one item more than
// kZoomItems. "Tamanho Normal" and "100%" are separate rows that both set 100.
void TCF_Preview7::AdrockComboBox1Change()
{
    const QString text = AdrockComboBox1->currentText();
    forms::runShowingErrors(this, [this, &text] {
        for (const ZoomItem& item : kZoomItems) {
            if (text != QString::fromUtf8(item.text))
                continue;
            if (item.setting == report::ZoomMode::Percentage)
                ppViewer1->setZoomPercentage(item.percentage);
            else
                ppViewer1->setZoomMode(item.setting);
            // Leaves only the lambda; the focus still goes back to the page box afterwards.
            return;
        }
        // The item a zoom step added.
        bool isNumber = false;
        // Drops the last character and reads the rest as a number, so "110%" gives 110. Both the
        // percent sign and a valid number are required before the zoom changes.
        const int percentage = QStringView(text).chopped(1).toInt(&isNumber);
        if (text.endsWith(u'%') && isNumber)
            ppViewer1->setZoomPercentage(percentage);
    });
    // Gives the scrolling keys back to the viewer right after a choice, as the open list would
    // otherwise keep them.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Brings the list in line with a zoom step made in the viewer. Stepping to 110 adds "110%" as a
// tenth item at index 9, a step to 120 renames that item, and a step to 100 selects the listed
// "100%" and leaves the added item in place.
void TCF_Preview7::showZoomPercentage(int percentage)
{
    const QString text = QStringLiteral("%1%").arg(percentage);
    int index = AdrockComboBox1->findText(text);
    if (index < 0) {
        // One added item at most, after the list's own, reused for every step.
        constexpr int kListed = static_cast<int>(std::size(kZoomItems));
        if (AdrockComboBox1->count() == kListed)
            AdrockComboBox1->addItem(text);
        else
            AdrockComboBox1->setItemText(kListed, text);
        index = kListed;
    }
    // Does not emit activated, so showing the percentage does not set the zoom a second time.
    AdrockComboBox1->setCurrentIndex(index);
}

// A new number changes the box's text, which in turn runs fitPageNumberFont.
void TCF_Preview7::ppViewer1PageChange(int pageNo)
{
    NumEdit1->setValue(pageNo);
}

// Builds the line from the viewer's status and the notice. With the notice "X", a status of two
// lines "A" and "B" is shown as "A … — X"; an empty status leaves just "X".
void TCF_Preview7::ppViewer1StatusChange(const QString& status)
{
    // Kept in full, so that setNotice can build the line again without a new signal from the
    // viewer.
    viewerStatus_ = status;
    // The status line holds one line: a longer status (an error with the statement that failed)
    // shows its first line whole and ends in "…"; the tooltip has all of it.
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    // Finds the first CR or LF, so with a CR LF pair the cut comes before both characters.
    const qsizetype end = status.indexOf(lineBreak);
    QString line = end < 0 ? status : status.left(end) + QStringLiteral(" \u2026");
    if (!notice_.isEmpty())
        line = line.isEmpty() ? notice_ : line + QStringLiteral(" \u2014 ") + notice_;
    L_Status->setText(line);
    // A status of one line clears the tooltip, or the text of an earlier error would stay behind
    // it.
    L_Status->setToolTip(end < 0 ? QString() : status);
}

// Runs the last status through the same formatting again, so the notice shows or disappears at
// once, and later statuses keep it.
void TCF_Preview7::setNotice(const QString& notice)
{
    notice_ = notice;
    ppViewer1StatusChange(viewerStatus_);
}

// The viewer reports this failure by a signal, so no exception is in flight. One is thrown and
// caught on the spot because showCurrentException works on the exception being handled.
void TCF_Preview7::ppViewer1GenerationFailed(const QString& message)
{
    // Shown as any other failure of the engine, through the standard error message.
    try {
        throw report::ReportError(message);
    } catch (...) {
        forms::showCurrentException(this);
    }
}

void TCF_Preview7::B_ImprimeClick()
{
    forms::runShowingErrors(this, [this] { ppViewer1->print(); });
}

// Closing hides the window, and hideEvent then cancels a generation still running.
void TCF_Preview7::B_SairClick()
{
    close();
}

// This and the next three handlers only ask the viewer to move. The number in the page box is not
// set here; it follows through pageChanged.
void TCF_Preview7::SpeedButton3Click()
{
    forms::runShowingErrors(this, [this] { ppViewer1->firstPage(); });
}

void TCF_Preview7::SpeedButton4Click()
{
    forms::runShowingErrors(this, [this] { ppViewer1->previousPage(); });
}

void TCF_Preview7::SpeedButton5Click()
{
    forms::runShowingErrors(this, [this] { ppViewer1->nextPage(); });
}

void TCF_Preview7::SpeedButton6Click()
{
    forms::runShowingErrors(this, [this] { ppViewer1->lastPage(); });
}

// Goes through the button, so menu and toolbar share one path, and since click() does nothing on a
// disabled button, disabling it would stop the menu item too.
void TCF_Preview7::Imprime1Click()
{
    B_Imprime->click();
}

// The shortcut reason makes a line edit select its text, so a typed number replaces the old one.
// Enter or leaving the box then goes to that page.
void TCF_Preview7::Irparapgina1Click()
{
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Zoom1Click()
{
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Sair1Click()
{
    B_Sair->click();
}

void TCF_Preview7::Localizar1Click()
{
    E_Localizar->setFocus(Qt::ShortcutFocusReason);
    // Needed even after setFocus(), which does nothing when the box already has the focus; Ctrl+F
    // pressed again thus still selects the old text for overwriting.
    E_Localizar->selectAll();
}

// Shared by the button, F3 and Enter in the search box. With nothing but blanks to search for, it
// moves the user to the search box; with a text but no hit to go to, it beeps.
void TCF_Preview7::findNext()
{
    if (E_Localizar->text().trimmed().isEmpty())
        Localizar1Click();
    else if (!ppViewer1->findNext())
        QApplication::beep();
}

void TCF_Preview7::findPrevious()
{
    if (E_Localizar->text().trimmed().isEmpty())
        Localizar1Click();
    else if (!ppViewer1->findPrevious())
        QApplication::beep();
}

// Uses the same blank test as findNext, so an empty search shows no count at all, while a text
// without hits still shows its total. Hit 3 of 12 reads "3 de 12".
void TCF_Preview7::showSearchCount(int currentHit, int hitCount)
{
    if (E_Localizar->text().trimmed().isEmpty())
        L_Ocorrencias->clear();
    else
        L_Ocorrencias->setText(QStringLiteral("%1 de %2").arg(currentHit).arg(hitCount));
}

// An empty name means the user cancelled, and the window keeps what it shows. In every case the
// focus returns to the page box, so the scrolling keys work again.
void TCF_Preview7::Abrir1Click()
{
    const QString fileName = archiveChooser()(*this);
    if (!fileName.isEmpty())
        openArchive(fileName);
    NumEdit1->setFocus(Qt::OtherFocusReason);
}
