#pragma once

#include "forms/PrintDialogRunner.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QToolButton;

namespace forms {
class TNumEdit;
}

namespace report {
class Report;
class ReportViewer;
} // namespace report

// The module's print-preview window: the report engine's page viewer with a toolbar for
// paging, a page-number box, a zoom list, printing and closing, a status line, and a keyboard
// map that lets the page-number box scroll and page.
//
// The report is generated once per showing, the first time the page-number box gets the focus
// (which it does as the window opens). Errors of generation, paging and printing are shown
// with the framework's standard error message and the window stays open.
class TCF_Preview7 : public QDialog {
    Q_OBJECT

public:
    // How Execute shows the window; exec() unless a test replaces it (the runner must return
    // once the window is closed or it has done its checks).
    using ModalRunner = std::function<void(TCF_Preview7&)>;

    explicit TCF_Preview7(QWidget* owner = nullptr);
    ~TCF_Preview7() override;

    // Binds `Report` to the viewer and shows the window modally, maximised; returns when it is
    // closed. The report is generated the first time the page-number box gets the focus. The
    // report must outlive the window's use of it; closing the window stops a generation still
    // running.
    void Execute(report::Report& Report);

    // Shows the pages of a saved page archive, as it is, modally and maximised; returns when
    // the window is closed. A file that cannot be read as an archive throws
    // report::ReportError, which says why, before the window shows.
    void ExecuteArchive(const QString& fileName);
    // Reads a page archive into the open window in place of what it shows; a failure is shown
    // with the standard error message and the window keeps its pages.
    void openArchive(const QString& fileName);

    // How "Abrir..." asks for an archive: the file chosen, or an empty text when the user
    // cancelled. A file dialog unless a test replaces it; returns the previous chooser.
    using ArchiveChooser = std::function<QString(QWidget& parent)>;
    static ArchiveChooser setArchiveChooser(ArchiveChooser chooser);

    // Replaces how every preview window is shown by Execute; an empty runner restores exec().
    // Returns the previous runner.
    static ModalRunner setModalRunner(ModalRunner runner);
    // How the viewer's print dialog is shown (PrintDialog::runModal unless replaced).
    void setPrintDialogRunner(forms::PrintDialogRunner runner);

    bool executed() const { return Executed; }

    // A word on the report the status line keeps after the viewer's status (the caller's, in
    // Portuguese: "Nenhum recebimento da linha 10 em 14/03/2025."); empty for none.
    void setNotice(const QString& notice);

    QWidget* ToolBar1 = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QFrame* ToolButton7 = nullptr;
    QWidget* Panel4 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    forms::TNumEdit* NumEdit1 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    QFrame* Panel5 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* E_Localizar = nullptr;
    QToolButton* SB_Anterior = nullptr;
    QToolButton* SB_Proxima = nullptr;
    QLabel* L_Ocorrencias = nullptr;
    report::ReportViewer* ppViewer1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* L_Status = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Abrir1 = nullptr;
    QAction* N4 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Irparapgina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Ampliar1 = nullptr;
    QAction* Reduzir1 = nullptr;
    QAction* Localizar1 = nullptr;
    QAction* LocalizarProxima1 = nullptr;
    QAction* LocalizarAnterior1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildPagingGroup();
    // Keeps the whole page number visible in the small box.
    void fitPageNumberFont();
    void buildZoomGroup();
    void buildSearchGroup();
    void buildStatusLine();
    void buildPopupMenu();
    int scaled(int designedPixels) const;
    void place(QWidget* control, int left, int top, int width, int height) const;

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QKeyEvent* event);
    void AdrockComboBox1Change();
    // Shows a zoom step's percentage in the zoom list, as an item of its own when the list
    // has none with that text.
    void showZoomPercentage(int percentage);
    void ppViewer1PageChange(int pageNo);
    void ppViewer1StatusChange(const QString& status);
    void ppViewer1GenerationFailed(const QString& message);
    void B_ImprimeClick();
    void B_SairClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();
    void Abrir1Click();
    void Localizar1Click();
    void findNext();
    void findPrevious();
    void showSearchCount(int currentHit, int hitCount);
    void showModally();
    void nameArchiveInTitle(const QString& fileName);

    bool Executed = false;
    QString viewerStatus_;
    QString notice_;
};
