/*
 * Builds the toolbar and command menu of a report window and lets one report action run at a time.
 * The constructor wires the run buttons to a guard, descendants hand over handlers through
 * attachClick, and FormCreate then fixes them. A click goes from the button, or from the menu item
 * that clicks it, through EventoVisualiza or EventoImprime to runGuarded and on to the kept
 * handler. created_ divides the phase that accepts handlers from the phase that runs them, and
 * BotaoClicado marks a run in progress.
 */
#include "forms/C_Print_Form7.h"

#include "forms/EngineTexts.h"
#include "forms/ImmediateMnemonic.h"
#include "forms/StandardMessage.h"
#include "forms/U_Preview7.h"
#include "forms/WindowFont.h"
#include "report/model/Report.h"
#include "report/widgets/PrintDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>
#include <type_traits>

// The header only sees the alias, while the code below stores PrintDialog::runModal in it and
// mixes both types in one conditional; the build stops here if they drift apart.
static_assert(std::is_same_v<forms::PrintDialogRunner, report::PrintDialog::Runner>);

namespace {

const QColor kNavy(0, 0, 128);

// Releases a window once control is back in the event loop, however the scope is left.
class ReleaseLater {
public:
    // The object must not be null, because the destructor uses it without a check.
    explicit ReleaseLater(QObject* object) : object_(object) {}
    ~ReleaseLater() { object_->deleteLater(); }
    ReleaseLater(const ReleaseLater&) = delete;
    ReleaseLater& operator=(const ReleaseLater&) = delete;

private:
    QObject* object_;
};

} // namespace

// The runner starts as the real modal dialog, so B_ConfiguraClick and Preview work without any
// setup.
TCF_Print_Form7::TCF_Print_Form7(QWidget* owner)
    : TCF_Global_Form7(owner)
    , printDialogRunner_(report::PrintDialog::runModal)
{
    // This replaces the whole set of flags, so the window has no minimise, maximise or context
    // help button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Relatorio"));
    setClientSize(481, 199);

    // Positions are designed pixels inside ToolBar1 and follow from the fixed button width of 65:
    // 5 + 65 = 70, 70 + 65 = 135 for the separator, and 135 + 8 = 143 for B_Sair.
    B_Visualiza = makeButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                             QStringLiteral("Exibir o relatório em vídeo"), 5);
    B_Imprime =
        makeButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), 70);
    Template_Separator2 = addToolBarSeparator(QStringLiteral("Template_Separator2"), 135, 8);
    B_Sair = makeButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), 143);

    // The guard is the only receiver of the two run buttons; it refuses clicks until
    // FormCreate has kept the handlers it calls.
    connect(B_Visualiza, &QToolButton::clicked, this, [this] { EventoVisualiza(B_Visualiza); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { EventoImprime(B_Imprime); });
    // B_Sair bypasses the guard, so BotaoClicado does not block closing.
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });

    // Built but attached to no control, so its shortcuts stay inactive.
    Print_PopupMenu = new QMenu(this);
    Print_PopupMenu->setObjectName(QStringLiteral("Print_PopupMenu"));
    Visualiza1 =
        makeMenuItem(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_I));
    Imprime1 = makeMenuItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = Print_PopupMenu->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    Sair1 = makeMenuItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(Visualiza1, &QAction::triggered, this, [this] { Visualiza1Click(Visualiza1); });
    connect(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(Imprime1); });
    connect(Sair1, &QAction::triggered, this, [this] { Sair1Click(Sair1); });
    forms::WindowFont::giveMenus(*this);
}

// Defined here because the header only forward-declares PrintDialogResult, and the unique_ptr
// needs the complete type to destroy it.
TCF_Print_Form7::~TCF_Print_Form7() = default;

QToolButton* TCF_Print_Form7::makeButton(const QString& name, const QString& caption, const QString& hint, int left)
{
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    // The "&" makes the letter the button's accelerator (Alt+letter) as well as underlining it.
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // A click leaves the focus in the editor being typed in, which is why runGuarded has to clear
    // it itself.
    button->setFocusPolicy(Qt::NoFocus);
    forms::clickAtOnceOnMnemonic(*button);
    QFont captionFont = font();
    captionFont.setBold(true);
    button->setFont(captionFont);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, kNavy);
    button->setPalette(palette);
    place(button, left, 2, 65, 26);
    return button;
}

// Print_PopupMenu must exist already; it owns the action returned here.
QAction* TCF_Print_Form7::makeMenuItem(const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* item = Print_PopupMenu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    return item;
}

// A second handler for the same button replaces the first, and an empty one counts as none, so
// FormCreate falls back to the virtual method.
void TCF_Print_Form7::attachClick(QToolButton* button, ClickHandler handler)
{
    if (created_) {
        throw std::logic_error("TCF_Print_Form7::attachClick: the click handlers were kept by "
                               "FormCreate already; attach them in the window's constructor");
    }
    if (button == B_Visualiza)
        layoutVisualiza_ = std::move(handler);
    else if (button == B_Imprime)
        layoutImprime_ = std::move(handler);
    else
        throw std::invalid_argument("TCF_Print_Form7::attachClick: expected B_Visualiza or "
                                    "B_Imprime, got another button");
}

void TCF_Print_Form7::FormCreate(QObject* /*Sender*/)
{
    if (created_)
        throw std::logic_error("TCF_Print_Form7::FormCreate: ran twice for the same window");
    // Runs while created_ is still false, so a click delivered here gets the error message from
    // runGuarded and starts no report.
    QCoreApplication::processEvents();
    EventoVisualizaFilho = layoutVisualiza_ ? layoutVisualiza_ : [this](QObject* Sender) { B_VisualizaClick(Sender); };
    EventoImprimeFilho = layoutImprime_ ? layoutImprime_ : [this](QObject* Sender) { B_ImprimeClick(Sender); };
    layoutVisualiza_ = nullptr;
    layoutImprime_ = nullptr;
    BotaoClicado = false;
    // Set last, once both handlers are in place, since this is what opens the guard.
    created_ = true;
}

void TCF_Print_Form7::B_VisualizaClick(QObject* /*Sender*/)
{}

void TCF_Print_Form7::B_ImprimeClick(QObject* /*Sender*/)
{}

void TCF_Print_Form7::EventoVisualiza(QObject* Sender)
{
    runGuarded(EventoVisualizaFilho, Sender);
}

void TCF_Print_Form7::EventoImprime(QObject* Sender)
{
    runGuarded(EventoImprimeFilho, Sender);
}

// `kept` refers to a member that FormCreate fills once and refuses to fill again, so it stays
// valid and unchanged during the run.
void TCF_Print_Form7::runGuarded(const ClickHandler& kept, QObject* Sender)
{
    if (!created_) {
        // The cast gives null for a sender that is not a tool button, and the message then shows
        // an empty name; otherwise "&Visualiza" is shown as "Visualiza".
        const auto* button = qobject_cast<const QToolButton*>(Sender);
        forms::showMessage(
            this, forms::MessageKind::Error,
            QStringLiteral("O botão \"%1\" da janela \"%2\" foi acionado antes de a janela "
                           "terminar de ser criada (FormCreate não foi executado; a janela deve "
                           "ser criada por forms::CreateForm).")
                .arg(button != nullptr ? button->text().remove(QLatin1Char('&')) : QString(), windowTitle()));
        return;
    }
    // Losing the focus lets an editor commit what was typed before the handler reads it.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    if (BotaoClicado)
        return;
    // A handler may process events, and a second click arriving then must find the flag raised and
    // return.
    BotaoClicado = true;
    try {
        kept(Sender);
    } catch (...) {
        // Lowered before the error is shown, so a failed run does not leave both buttons dead. The
        // exception stops here and does not travel into Qt's event loop.
        BotaoClicado = false;
        forms::showCurrentException(this);
        return;
    }
    BotaoClicado = false;
}

void TCF_Print_Form7::B_SairClick(QObject* /*Sender*/)
{
    // close() also destroys a window that has WA_DeleteOnClose, which ExibeRelatorio sets on
    // modeless windows.
    if (isModal())
        reject();
    else
        close();
}

void TCF_Print_Form7::B_ConfiguraClick(QObject* /*Sender*/)
{
    forms::runShowingErrors(this, [this] {
        if (printDialogReport_ == nullptr) {
            throw std::runtime_error("Não há relatório para configurar a impressão: a janela "
                                     "não indicou o relatório do diálogo de impressão.");
        }
        // No page of the report exists before it is generated, so only every page is offered.
        report::PrintDialog PrintDialog1(printDialogReport_->settings(), 0, 0, forms::printDialogTexts(), this);
        PrintDialog1.setObjectName(QStringLiteral("PrintDialog1"));
        // A cancelled dialog leaves the earlier choice in place. An accepted one replaces the
        // object, so a pointer obtained from printDialogChoice() before that is no longer valid.
        if (printDialogRunner_(PrintDialog1))
            printDialogChoice_ = std::make_unique<report::PrintDialogResult>(PrintDialog1.choice());
    });
}

void TCF_Print_Form7::Visualiza1Click(QObject* /*Sender*/)
{
    // click() does nothing on a disabled button, so the menu item follows the button's state.
    B_Visualiza->click();
}

void TCF_Print_Form7::Imprime1Click(QObject* /*Sender*/)
{
    B_Imprime->click();
}

void TCF_Print_Form7::Sair1Click(QObject* /*Sender*/)
{
    B_Sair->click();
}

void TCF_Print_Form7::Preview(QObject* /*Sender*/, report::Report& Report)
{
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    auto* preview = new TCF_Preview7(owner);
    // Declared right after the creation, so a throw from either call below still releases the
    // preview.
    const ReleaseLater release(preview);
    preview->setPrintDialogRunner(printDialogRunner_);
    preview->Execute(Report);
}

void TCF_Print_Form7::setPrintDialogRunner(forms::PrintDialogRunner runner)
{
    // An empty runner restores the modal default, so printDialogRunner_ can be called without a
    // check.
    printDialogRunner_ = runner ? std::move(runner) : report::PrintDialog::Runner(report::PrintDialog::runModal);
}
