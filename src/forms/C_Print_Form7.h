#pragma once

#include "forms/C_Global_Form7.h"
#include "forms/PrintDialogRunner.h"

#include <functional>
#include <memory>

class QAction;
class QKeySequence;
class QMenu;
class QToolButton;

namespace report {
class Report;
struct PrintDialogResult;
} // namespace report

// The base of every report window: toolbar buttons "&Visualiza", "&Imprime" and "&Sair", the
// print dialog and a command menu, and the guarded button protocol.
//
// How a descendant takes part: in its constructor (its layout) it attaches one click handler to
// B_Visualiza, to B_Imprime, or the same one to both, with attachClick(). FormCreate() (run by
// forms::CreateForm once the window is fully built) keeps those handlers and puts the print
// form's guard in their place; the guard drops a second start while a run is in progress and
// calls the kept handler with the pressed button as the sender. The buttons' clicked signals are
// connected to the guard only, and attachClick() refuses to run after FormCreate(), so a
// descendant cannot reach its handler around the guard.
class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT

public:
    // A click handler: receives the pressed button (or the button a menu item clicks).
    using ClickHandler = std::function<void(QObject* Sender)>;

    explicit TCF_Print_Form7(QWidget* owner = nullptr);
    ~TCF_Print_Form7() override;

    // The creation step: processes pending events once, keeps the attached handlers in
    // EventoVisualizaFilho / EventoImprimeFilho, installs the guard, BotaoClicado := false.
    void FormCreate(QObject* Sender);

    // Empty handlers; report windows attach their run instead. A button without an attached
    // handler keeps these, called virtually, so an override takes their place.
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    // Closes the window: a modal window ends its modal loop with the cancel result; a modeless
    // window closes.
    void B_SairClick(QObject* Sender);
    // Shows PrintDialog1 for the report given with setPrintDialogReport() and keeps the accepted
    // choice (printDialogChoice()); without a report it says so through the standard error
    // message. No page exists before the report is generated, so the dialog offers every page
    // only, never a current page or a range of pages that may not exist. Nothing of this
    // library calls it.
    void B_ConfiguraClick(QObject* Sender);
    // Click B_Visualiza, B_Imprime and B_Sair exactly as the user would, guard included.
    void Visualiza1Click(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);
    // Creates a preview window owned by this window's top-level owner (the application when it
    // has none), runs its Execute with `Report` and releases the window afterwards
    // (deleteLater), also when Execute throws; the exception goes on to the caller.
    void Preview(QObject* Sender, report::Report& Report);

    bool botaoClicado() const { return BotaoClicado; }

    // How PrintDialog1 and the preview's print dialog are shown; PrintDialog::runModal unless a
    // test replaces it.
    void setPrintDialogRunner(forms::PrintDialogRunner runner);
    const forms::PrintDialogRunner& printDialogRunner() const { return printDialogRunner_; }
    // What the user accepted the last time PrintDialog1 was shown; null before that.
    const report::PrintDialogResult* printDialogChoice() const { return printDialogChoice_.get(); }

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QWidget* Template_Separator2 = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* Print_PopupMenu = nullptr;
    QAction* Visualiza1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    // The layout's attachment of a click handler to B_Visualiza or B_Imprime. Only before
    // FormCreate(); afterwards it throws std::logic_error.
    void attachClick(QToolButton* button, ClickHandler handler);

    // The report PrintDialog1 and B_ConfiguraClick work on; none by default.
    void setPrintDialogReport(report::Report* report) { printDialogReport_ = report; }

private:
    void EventoVisualiza(QObject* Sender);
    void EventoImprime(QObject* Sender);
    void runGuarded(const ClickHandler& kept, QObject* Sender);
    QToolButton* makeButton(const QString& name, const QString& caption, const QString& hint, int left);
    QAction* makeMenuItem(const QString& name, const QString& caption, const QKeySequence& shortcut);

    bool BotaoClicado = false;
    bool created_ = false;
    ClickHandler layoutVisualiza_;
    ClickHandler layoutImprime_;
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;
    report::Report* printDialogReport_ = nullptr;
    forms::PrintDialogRunner printDialogRunner_;
    std::unique_ptr<report::PrintDialogResult> printDialogChoice_;
};
