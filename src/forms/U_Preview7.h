#pragma once

#include "report/PrintDialog.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
class TNumEdit;

namespace report {
class Report;
class ReportViewer;
}

// The module's print-preview window: the report engine's page viewer with a toolbar for
// paging, a page-number box, a zoom list, printing and closing, a status line, and a keyboard
// map that lets the page-number box scroll and page.
class TCF_Preview7 : public QDialog {
    Q_OBJECT

public:
    // How Execute shows the window; exec() unless a test replaces it (the runner must return
    // once the window is closed or it has done its checks).
    using ModalRunner = std::function<void(TCF_Preview7&)>;

    explicit TCF_Preview7(QWidget* owner = nullptr);
    ~TCF_Preview7() override;

    // Binds `Report` to the viewer and shows the window modally, maximised; returns when it is
    // closed. The report is generated the first time the page-number box gets the focus.
    void Execute(report::Report& Report);

    static void setModalRunner(ModalRunner runner);
    // How the viewer's print dialog is shown (PrintDialog::runModal unless replaced).
    void setPrintDialogRunner(report::PrintDialog::Runner runner);

    bool executed() const { return Executed; }

    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    report::ReportViewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Irparapgina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QKeyEvent* event);
    void AdrockComboBox1Change();
    void ppViewer1PageChange(int pageNo);
    void ppViewer1StatusChange(const QString& status);
    void B_ImprimeClick();
    void B_SairClick();

    bool Executed = false;
};
