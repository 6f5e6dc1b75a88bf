#include "reports/r01/R01Window.h"

#include "data/U_Global_Library.h"
#include "forms/EngineTexts.h"
#include "forms/MaskedDateEdit.h"
#include "forms/StandardMessage.h"
#include "forms/U_Preview7.h"
#include "report/widgets/ReportPrinter.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QToolButton>

namespace r01 {

R01Window::R01Window(QWidget* owner, TGlobal_Library& library, R01Version version)
    : TCF_Print_Form7(owner)
    , run_(std::make_unique<R01ReportRun>(library, version))
{
    setClientSize(554, 198);

    Label1 = addCaption(QStringLiteral("Linha Produção"), 32, 87, 75, 13);
    DBLookupComboBoxLinha = new QComboBox(this);
    DBLookupComboBoxLinha->setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
    place(DBLookupComboBoxLinha, 111, 84, 353, 21);
    Label1->setBuddy(DBLookupComboBoxLinha);

    Label2 = addCaption(QStringLiteral("Data do Abate"), 39, 114, 69, 13);
    cxDateEditDataAbate = new forms::MaskedDateEdit(this);
    cxDateEditDataAbate->setObjectName(QStringLiteral("cxDateEditDataAbate"));
    place(cxDateEditDataAbate, 111, 110, 140, 21);
    Label2->setBuddy(cxDateEditDataAbate);

    rbGTAFaixa = new QRadioButton(QStringLiteral("Por Faixa"), this);
    rbGTAFaixa->setObjectName(QStringLiteral("rbGTAFaixa"));
    place(rbGTAFaixa, 112, 137, 81, 17);
    RbGTANumeroSerie = new QRadioButton(QStringLiteral("Toda Numeração"), this);
    RbGTANumeroSerie->setObjectName(QStringLiteral("RbGTANumeroSerie"));
    place(RbGTANumeroSerie, 192, 137, 121, 17);

    setTabOrder(DBLookupComboBoxLinha, cxDateEditDataAbate);
    setTabOrder(cxDateEditDataAbate, rbGTAFaixa);
    setTabOrder(rbGTAFaixa, RbGTANumeroSerie);
    // Qt hands the pair's tab stop to whichever button takes the focus, the first in tab order
    // when Tab arrives; it belongs to the checked one, or Tab never reaches a checked second.
    for (QRadioButton* button : {rbGTAFaixa, RbGTANumeroSerie})
        connect(button, &QRadioButton::toggled, this, [this] { keepTabStopOnCheckedMode(); });

    connect(DBLookupComboBoxLinha, &QComboBox::currentIndexChanged, this, [this](int row) { followSelectedLine(row); });

    // One run for both buttons; the print form's guard calls it with the pressed button.
    const ClickHandler run = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    attachClick(B_Visualiza, run);
    attachClick(B_Imprime, run);
}

R01Window::~R01Window() = default;

QLabel* R01Window::addCaption(const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    place(label, left, top, width, height);
    // Wider than its designed box (the face differs from the designer's), the caption grows to
    // the left, keeping its right edge next to its control, and is never cut.
    const QRect box = label->geometry();
    const int needed = label->sizeHint().width();
    if (needed > box.width())
        label->setGeometry(box.right() + 1 - needed, box.y(), needed, box.height());
    return label;
}

void R01Window::showEvent(QShowEvent* event)
{
    TCF_Print_Form7::showEvent(event);
    // A restore after minimising shows the window again (spontaneously); the user's line and
    // date stay. Only the program's show runs the show steps.
    if (!event->spontaneous())
        forms::runShowingErrors(this, [this] { FormShow(); });
}

void R01Window::keepTabStopOnCheckedMode()
{
    for (QRadioButton* button : {rbGTAFaixa, RbGTANumeroSerie})
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void R01Window::FormShow()
{
    cxDateEditDataAbate->setDate(QDate::currentDate());
    run_->data().openLineList();
    fillLineSelector();
}

void R01Window::fillLineSelector()
{
    dac::Query& lines = run_->data().Q_LinhaProducao;
    const QSignalBlocker blocker(DBLookupComboBoxLinha);
    DBLookupComboBoxLinha->clear();
    for (lines.first(); !lines.eof(); lines.next()) {
        DBLookupComboBoxLinha->addItem(lines.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                                       lines.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asDouble());
    }
    // The first row is the line offered; the list's cursor stands on the selected line.
    DBLookupComboBoxLinha->setCurrentIndex(lines.isEmpty() ? -1 : 0);
    followSelectedLine(DBLookupComboBoxLinha->currentIndex());
}

void R01Window::followSelectedLine(int row)
{
    dac::Query& lines = run_->data().Q_LinhaProducao;
    if (!lines.isOpen())
        return;
    lines.first();
    for (int i = 0; i < row && !lines.eof(); ++i)
        lines.next();
}

double R01Window::lineKeyValue() const
{
    const QVariant key = DBLookupComboBoxLinha->currentData();
    return key.isValid() ? key.toDouble() : 0;
}

double R01Window::selectedLineCompany() const
{
    const dac::Query& lines = run_->data().Q_LinhaProducao;
    if (!lines.isOpen() || lines.isEmpty())
        return 0;
    return lines.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asDouble();
}

R01RunParameters R01Window::runParameters() const
{
    R01RunParameters parameters;
    parameters.ID_LINHA_PRODUCAO = lineKeyValue();
    parameters.DATA_ABATE = cxDateEditDataAbate->date();
    parameters.p_listar_gta_serie = RbGTANumeroSerie->isChecked() ? 1 : 0;
    return parameters;
}

void R01Window::B_VisualizaClick(QObject* Sender)
{
    TCF_Print_Form7::B_VisualizaClick(Sender);
    // A date that is no real day is refused before any statement runs.
    if (!cxDateEditDataAbate->checkedDate())
        return;
    const R01RunParameters parameters = runParameters();
    run_->prepare(parameters, selectedLineCompany());
    run_->nameDocuments(DBLookupComboBoxLinha->currentText());
    if (Sender == B_Visualiza)
        previewReport();
    else if (Sender == B_Imprime)
        printReport();
}

void R01Window::previewReport()
{
    QPointer<TCF_Preview7> preview = new TCF_Preview7(this);
    const auto release = qScopeGuard([&preview] {
        if (preview)
            preview->deleteLater();
    });
    preview->setPrintDialogRunner(printDialogRunner());
    preview->setNotice(run_->noReceivingsNotice());
    preview->Execute(run_->ppRelatorio());
}

void R01Window::printReport()
{
    const std::optional<report::PrintDialogResult> printed =
        report::ReportPrinter::print(run_->ppRelatorio(), printDialogRunner(), forms::printDialogTexts(), this,
                                     [this](const QString& file) { run_->writeSpreadsheet(file); });
    // A file lands where the user may not look; the window says where.
    if (printed && printed->destination != report::PrintDestination::Printer)
        forms::showMessage(this, forms::MessageKind::Information, forms::fileWrittenMessage(printed->filePath));
}

} // namespace r01
