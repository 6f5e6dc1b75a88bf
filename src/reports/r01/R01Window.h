#pragma once

#include "forms/C_Print_Form7.h"
#include "reports/r01/R01ReportRun.h"
#include "reports/r01/R01Version.h"

#include <memory>

class QComboBox;
class QLabel;
class QRadioButton;
class TGlobal_Library;

namespace forms {
class MaskedDateEdit;
}

namespace r01 {

// What the two R01 windows share: the line, date and GTA-mode controls, the show steps and
// the run attached to both toolbar buttons. The versions differ in caption, default GTA mode,
// one label and the report behind them.
class R01Window : public TCF_Print_Form7 {
    Q_OBJECT

public:
    ~R01Window() override;

    // The line selector's key: the selected line's ID_LINHA_PRODUCAO, 0 when the list is empty.
    double lineKeyValue() const;
    R01RunParameters runParameters() const;
    R01ReportRun& reportRun() { return *run_; }

    // The run, attached to both toolbar buttons; the pressed button is the sender.
    void B_VisualizaClick(QObject* Sender) override;

    QLabel* Label1 = nullptr;
    QComboBox* DBLookupComboBoxLinha = nullptr;
    QLabel* Label2 = nullptr;
    forms::MaskedDateEdit* cxDateEditDataAbate = nullptr;
    QRadioButton* rbGTAFaixa = nullptr;
    QRadioButton* RbGTANumeroSerie = nullptr;

protected:
    R01Window(QWidget* owner, TGlobal_Library& library, R01Version version);

    void showEvent(QShowEvent* event) override;
    // A right-aligned, transparent caption at its designed place.
    QLabel* addCaption(const QString& text, int left, int top, int width, int height);

private:
    void FormShow();
    void keepTabStopOnCheckedMode();
    void fillLineSelector();
    void followSelectedLine(int row);
    double selectedLineCompany() const;
    void previewReport();
    void printReport();

    std::unique_ptr<R01ReportRun> run_;
};

} // namespace r01
