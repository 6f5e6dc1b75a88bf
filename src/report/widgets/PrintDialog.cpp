/*
 * Collects the user's print choice and accepts it only once it passes the checks in accept(). The
 * constructor builds the controls from the settings and then fills in the printers, in that order
 * because setPrinters() looks at the formats on offer to decide whether printing starts out going
 * to a file. Changes to the file box, the format and the range button lead to updateEnabled(),
 * which works out afresh what may be used. setChoice() writes a PrintDialogResult into the
 * controls and choice() reads one back, so a runner and a user pass through the same accept().
 */
#include "report/widgets/PrintDialog.h"

#include "report/model/ReportError.h"
#include "report/widgets/PrintFileLocation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace report {

namespace {

// Spin boxes clamp what setValue() gives them: for a report of 120000 pages the to-page starts at
// 99999.
constexpr int kMaxPage = 99999;
constexpr int kMaxCopies = 999;

QString fileFilter(const PrintDialogTexts& texts, PrintDestination destination)
{
    switch (destination) {
    case PrintDestination::ArchiveFile:
        return texts.archiveFilter;
    case PrintDestination::SpreadsheetFile:
        return texts.spreadsheetFilter;
    case PrintDestination::Printer:
    case PrintDestination::PdfFile:
        break;
    }
    return texts.pdfFilter;
}

QString destinationName(PrintDestination destination)
{
    switch (destination) {
    case PrintDestination::Printer:
        return QStringLiteral("printer");
    case PrintDestination::PdfFile:
        return QStringLiteral("PDF file");
    case PrintDestination::ArchiveFile:
        return QStringLiteral("archive file");
    case PrintDestination::SpreadsheetFile:
        return QStringLiteral("spreadsheet file");
    }
    return {};
}

QString defaultFileChooser(QWidget* parent, const QString& caption, const QString& currentPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, currentPath, filter);
}

// The label has no parent yet; the layout it is added to supplies one. The "&" letter in its text
// moves the focus to the buddy.
QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Members are initialised in the order the header declares them, so paths_ is filled before
// offeredFolder_ takes its folder from the PDF entry. That one folder completes bare file names
// for every format. A negative page count becomes 0, which means unknown.
PrintDialog::PrintDialog(const ReportSettings& settings, int currentPage, int pageCount, const PrintDialogTexts& texts,
                         QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , texts_(texts)
    , currentPage_(currentPage)
    , pageCount_(std::max(0, pageCount))
    , paths_{{PrintDestination::PdfFile, PrintFileLocation::offered(settings, PrintDestination::PdfFile)},
             {PrintDestination::ArchiveFile, PrintFileLocation::offered(settings, PrintDestination::ArchiveFile)}}
    , offeredFolder_(QFileInfo(paths_[PrintDestination::PdfFile]).absolutePath())
    , fileChooser_(defaultFileChooser)
{
    setWindowTitle(texts_.title);
    buildControls();
    setPrinters(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
}

PrintDialog::~PrintDialog() = default;

bool PrintDialog::runModal(PrintDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

// Widgets start without parents and get them as the layouts are installed, so the dialog ends up
// owning them. Signals are connected once the controls their slots touch exist.
void PrintDialog::buildControls()
{
    printerCombo_ = new QComboBox;
    auto* printerBox = new QGroupBox(texts_.printerGroup);
    auto* printerForm = new QFormLayout(printerBox);
    printerForm->addRow(buddyLabel(texts_.printer, printerCombo_), printerCombo_);

    toFileCheck_ = new QCheckBox(texts_.printToFile);
    formatCombo_ = new QComboBox;
    if (settings_.allowPrintToFile)
        formatCombo_->addItem(texts_.pdfFormat, static_cast<int>(PrintDestination::PdfFile));
    if (settings_.allowPrintToArchive) {
        formatCombo_->addItem(texts_.archiveFormat, static_cast<int>(PrintDestination::ArchiveFile));
    }
    filePathEdit_ = new QLineEdit;
    filePathEdit_->setMinimumWidth(320);
    browseButton_ = new QPushButton(texts_.browse);
    // Push buttons in a dialog are auto-default, so Enter with the focus on this one would open
    // the file chooser instead of pressing OK.
    browseButton_->setAutoDefault(false);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(filePathEdit_, 1);
    pathRow->addWidget(browseButton_);
    auto* fileBox = new QGroupBox(texts_.fileGroup);
    auto* fileForm = new QFormLayout(fileBox);
    fileForm->addRow(toFileCheck_);
    fileForm->addRow(buddyLabel(texts_.format, formatCombo_), formatCombo_);
    fileForm->addRow(buddyLabel(texts_.fileName, filePathEdit_), pathRow);

    allRadio_ = new QRadioButton(texts_.allPages);
    currentRadio_ = new QRadioButton(texts_.currentPage.arg(currentPage_));
    rangeRadio_ = new QRadioButton(texts_.pages);
    fromSpin_ = new QSpinBox;
    fromSpin_->setRange(1, kMaxPage);
    fromSpin_->setValue(1);
    toSpin_ = new QSpinBox;
    toSpin_->setRange(1, kMaxPage);
    toSpin_->setValue(std::max(1, pageCount_));
    auto* rangeRow = new QWidget;
    auto* rangeRowLayout = new QHBoxLayout(rangeRow);
    rangeRowLayout->setContentsMargins(0, 0, 0, 0);
    rangeRowLayout->addWidget(rangeRadio_);
    rangeRowLayout->addWidget(buddyLabel(texts_.fromPage, fromSpin_));
    rangeRowLayout->addWidget(fromSpin_);
    rangeRowLayout->addWidget(buddyLabel(texts_.toPage, toSpin_));
    rangeRowLayout->addWidget(toSpin_);
    rangeRowLayout->addStretch(1);
    auto* rangeBox = new QGroupBox(texts_.rangeGroup);
    rangeBox_ = rangeBox;
    auto* rangeLayout = new QVBoxLayout(rangeBox);
    rangeLayout->addWidget(allRadio_);
    rangeLayout->addWidget(currentRadio_);
    rangeLayout->addWidget(rangeRow);
    // One choice among the three, though the range's button sits in a row of its own.
    auto* rangeChoice = new QButtonGroup(this);
    for (QRadioButton* range : {allRadio_, currentRadio_, rangeRadio_})
        rangeChoice->addButton(range);
    allRadio_->setChecked(true);
    // Only pages that exist are offered: the current page once one is shown, a range once the
    // page count is known (a default of "1 to 1" would print one page of a longer report).
    // Until then every page prints.
    currentRadio_->setHidden(!offersCurrentPage());
    rangeRow->setHidden(!offersPageRange());

    copiesSpin_ = new QSpinBox;
    copiesSpin_->setRange(1, kMaxCopies);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(buddyLabel(texts_.copies, copiesSpin_));
    copiesRow->addWidget(copiesSpin_);
    copiesRow->addStretch(1);

    errorLabel_ = new QLabel;
    errorLabel_->setWordWrap(true);
    errorLabel_->setStyleSheet(QStringLiteral("color: #b00000"));
    errorLabel_->hide();

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Ok)->setText(texts_.ok);
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons_->button(QDialogButtonBox::Cancel)->setText(texts_.cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addWidget(fileBox);
    layout->addWidget(rangeBox);
    layout->addLayout(copiesRow);
    layout->addWidget(errorLabel_);
    layout->addWidget(buttons_);

    // setTabOrder() needs both widgets in the same window, so these calls must follow the layouts
    // that bring the controls into the dialog.
    QWidget::setTabOrder(printerCombo_, toFileCheck_);
    QWidget::setTabOrder(toFileCheck_, formatCombo_);
    QWidget::setTabOrder(formatCombo_, filePathEdit_);
    QWidget::setTabOrder(filePathEdit_, browseButton_);
    QWidget::setTabOrder(browseButton_, allRadio_);
    QWidget::setTabOrder(allRadio_, currentRadio_);
    QWidget::setTabOrder(currentRadio_, rangeRadio_);
    QWidget::setTabOrder(rangeRadio_, fromSpin_);
    QWidget::setTabOrder(fromSpin_, toSpin_);
    QWidget::setTabOrder(toSpin_, copiesSpin_);
    QWidget::setTabOrder(copiesSpin_, buttons_);

    connect(buttons_, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &PrintDialog::reject);
    connect(toFileCheck_, &QCheckBox::toggled, this, &PrintDialog::updateEnabled);
    connect(formatCombo_, &QComboBox::currentIndexChanged, this, &PrintDialog::formatChanged);
    connect(browseButton_, &QPushButton::clicked, this, &PrintDialog::chooseFile);
    connect(rangeRadio_, &QRadioButton::toggled, this, &PrintDialog::updateEnabled);
    // Typing a page number means printing that range.
    auto chooseRange = [this] { rangeRadio_->setChecked(true); };
    // valueChanged stays silent when the number does not change: typing 1 over a from-page of 1
    // leaves the chosen radio button alone.
    connect(fromSpin_, &QSpinBox::valueChanged, this, chooseRange);
    connect(toSpin_, &QSpinBox::valueChanged, this, chooseRange);

    // Any type other than "PDF" stands for the archive. findData() gives -1 when that format is
    // not on offer, and the first one is taken instead: "PDF" in a report that allows only
    // archives selects index 0, the archive.
    const int defaultFormat = formatCombo_->findData(
        static_cast<int>(settings_.printFileType.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0
                             ? PrintDestination::PdfFile
                             : PrintDestination::ArchiveFile));
    formatCombo_->setCurrentIndex(std::max(0, defaultFormat));
    shownFileDestination_ = selectedFileDestination();
    filePathEdit_->setText(paths_[shownFileDestination_]);
}

void PrintDialog::offerSpreadsheet()
{
    // A second call must neither list the format twice nor overwrite a name already typed for it.
    if (formatCombo_->findData(static_cast<int>(PrintDestination::SpreadsheetFile)) >= 0)
        return;
    // The path has to be stored before the item is added: the first item of an empty combo box
    // becomes current at once, and formatChanged() then shows the path found here.
    paths_[PrintDestination::SpreadsheetFile] =
        PrintFileLocation::offered(settings_, PrintDestination::SpreadsheetFile);
    formatCombo_->addItem(texts_.spreadsheetFormat, static_cast<int>(PrintDestination::SpreadsheetFile));
    // Without a printer, a report that allowed no file before can now go to this one.
    if (printerCombo_->count() == 0)
        toFileCheck_->setChecked(true);
    if (errorText() == texts_.noPrinterNorFile)
        showError({});
    updateEnabled();
}

// Replaces the whole list and chooses the destination again, so call it before setChoice(), not
// after. A default name that is not in the list, matched with regard to case, falls back to the
// first printer.
void PrintDialog::setPrinters(const QStringList& names, const QString& defaultName)
{
    printerCombo_->clear();
    printerCombo_->addItems(names);
    const int defaultIndex = printerCombo_->findText(defaultName);
    printerCombo_->setCurrentIndex(defaultIndex >= 0 ? defaultIndex : 0);
    // The printer comes first when there is one; without one the only way out is a file.
    toFileCheck_->setChecked(names.isEmpty() && formatCombo_->count() > 0);
    // Needed although the check box is connected to it, since toggled is not sent when the box
    // keeps its state.
    updateEnabled();
}

QStringList PrintDialog::printers() const
{
    QStringList names;
    for (int index = 0; index < printerCombo_->count(); ++index)
        names.append(printerCombo_->itemText(index));
    return names;
}

void PrintDialog::setFileChooser(FileChooser chooser)
{
    // An empty chooser brings the standard file dialog back, so chooseFile() can call fileChooser_
    // without testing it.
    fileChooser_ = chooser ? std::move(chooser) : FileChooser(defaultFileChooser);
}

PrintDestination PrintDialog::selectedFileDestination() const
{
    if (formatCombo_->currentIndex() < 0)
        return PrintDestination::PdfFile;
    return static_cast<PrintDestination>(formatCombo_->currentData().toInt());
}

// The format must be on offer, or findData() gives -1 and the combo box loses its selection;
// setChoice() checks this first. A change runs formatChanged() before this returns.
void PrintDialog::selectFileDestination(PrintDestination destination)
{
    formatCombo_->setCurrentIndex(formatCombo_->findData(static_cast<int>(destination)));
}

// The combo box has already moved on when this runs, so shownFileDestination_ still tells whose
// name the field holds. Going from PDF to archive, the text is saved under PDF first, and only
// then is the archive's name shown.
void PrintDialog::formatChanged()
{
    // Each file kind keeps its own name, so switching back and forth loses no typing.
    paths_[shownFileDestination_] = filePathEdit_->text();
    shownFileDestination_ = selectedFileDestination();
    filePathEdit_->setText(paths_[shownFileDestination_]);
    updateEnabled();
}

// Derives the enabled state of the controls from the two list sizes and the check box, so it can
// be called at any time after buildControls(). The check box is usable only when there is a real
// choice: with no printer and one format it is greyed but checked, and the file controls stay
// usable. The message shown at the end is not taken down here.
void PrintDialog::updateEnabled()
{
    const bool hasPrinters = printerCombo_->count() > 0;
    const bool canPrintToFile = formatCombo_->count() > 0;
    toFileCheck_->setEnabled(hasPrinters && canPrintToFile);
    const bool toFile = toFileCheck_->isChecked();
    printerCombo_->setEnabled(hasPrinters && !toFile);
    formatCombo_->setEnabled(toFile);
    filePathEdit_->setEnabled(toFile);
    browseButton_->setEnabled(toFile);
    copiesSpin_->setEnabled(!toFile);
    rangeBox_->setEnabled(!toFile || selectedFileDestination() != PrintDestination::SpreadsheetFile);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(hasPrinters || canPrintToFile);
    if (!hasPrinters && !canPrintToFile)
        showError(texts_.noPrinterNorFile);
}

// The name is completed twice: before asking, so that the chooser opens on a full path of the
// right format, and after, because the answer may lack the suffix.
void PrintDialog::chooseFile()
{
    const PrintDestination destination = selectedFileDestination();
    const QString current = PrintFileLocation::completed(filePathEdit_->text(), offeredFolder_, destination);
    const QString chosen = fileChooser_(this, texts_.chooseFileCaption, current, fileFilter(texts_, destination));
    if (!chosen.isEmpty())
        filePathEdit_->setText(PrintFileLocation::completed(chosen, offeredFolder_, destination));
}

// Reads the controls without judging them; accept() does that. Printer name, page numbers and
// copies are filled in even where the destination or range does not use them, while filePath stays
// empty for a printer. A spreadsheet overrides the radio buttons with every page.
PrintDialogResult PrintDialog::choice() const
{
    PrintDialogResult result;
    result.destination = toFileCheck_->isChecked() ? selectedFileDestination() : PrintDestination::Printer;
    result.printerName = printerCombo_->currentText();
    if (result.destination == PrintDestination::SpreadsheetFile)
        result.range = PrintRange::All;
    else if (currentRadio_->isChecked())
        result.range = PrintRange::CurrentPage;
    else if (rangeRadio_->isChecked())
        result.range = PrintRange::FromTo;
    else
        result.range = PrintRange::All;
    result.fromPage = fromSpin_->value();
    result.toPage = toSpin_->value();
    result.copies = copiesSpin_->value();
    if (result.destination != PrintDestination::Printer)
        result.filePath = PrintFileLocation::completed(filePathEdit_->text(), offeredFolder_, result.destination);
    return result;
}

// Each throw comes before the first control is changed, so a refused choice leaves the dialog as
// it was. An empty printer name keeps the printer now selected.
void PrintDialog::setChoice(const PrintDialogResult& result)
{
    if (result.range == PrintRange::CurrentPage && !offersCurrentPage())
        throw ReportError(QStringLiteral("Print dialog: no page is shown, so there is no current page to print"));
    if (result.range == PrintRange::FromTo && !offersPageRange()) {
        throw ReportError(QStringLiteral("Print dialog: the page count is not known yet, so no page range "
                                         "is offered"));
    }
    if (result.destination == PrintDestination::Printer) {
        if (printerCombo_->count() == 0)
            throw ReportError(QStringLiteral("Print dialog: no printer is installed"));
        if (!result.printerName.isEmpty()) {
            const int index = printerCombo_->findText(result.printerName);
            if (index < 0) {
                throw ReportError(QStringLiteral("Print dialog: printer \"%1\" is not one of "
                                                 "the installed printers (%2)")
                                      .arg(result.printerName, printers().join(QStringLiteral(", "))));
            }
            printerCombo_->setCurrentIndex(index);
        }
        toFileCheck_->setChecked(false);
    } else {
        if (formatCombo_->findData(static_cast<int>(result.destination)) < 0) {
            throw ReportError(QStringLiteral("Print dialog: the report's settings do not allow "
                                             "printing to a %1")
                                  .arg(destinationName(result.destination)));
        }
        toFileCheck_->setChecked(true);
        selectFileDestination(result.destination);
        // Must follow the format change, which puts that format's stored name into the field.
        filePathEdit_->setText(result.filePath);
    }

    // Out-of-range numbers are clamped, not refused: a from-page of 0 becomes 1, so choice() may
    // return other numbers than were passed in.
    fromSpin_->setValue(result.fromPage);
    toSpin_->setValue(result.toPage);
    // After the spin boxes, which pick the from-to range themselves when their values change.
    switch (result.range) {
    case PrintRange::All:
        allRadio_->setChecked(true);
        break;
    case PrintRange::CurrentPage:
        currentRadio_->setChecked(true);
        break;
    case PrintRange::FromTo:
        rangeRadio_->setChecked(true);
        break;
    }
    copiesSpin_->setValue(result.copies);
    updateEnabled();
}

// isHidden() tells whether the label itself was hidden. isVisible() would also be false while the
// dialog is not on screen, as when a runner accepts it without showing it.
QString PrintDialog::errorText() const
{
    return errorLabel_->isHidden() ? QString() : errorLabel_->text();
}

void PrintDialog::showError(const QString& message)
{
    errorLabel_->setText(message);
    errorLabel_->setVisible(!message.isEmpty());
}

// The checks run from the choice itself to the printer, the page count and the disk, and the first
// problem found is the one shown.
void PrintDialog::accept()
{
    const PrintDialogResult wanted = choice();
    QString problem = wanted.validate(texts_);
    if (problem.isEmpty() && wanted.destination == PrintDestination::Printer && printerCombo_->count() == 0) {
        problem = texts_.noPrinter;
    }
    // Only the first page is held against the count, since PrintDialogResult::pages() cuts the
    // last. With 10 pages, 8 to 20 passes and prints 8 to 10, while 11 to 20 is refused.
    if (problem.isEmpty() && wanted.range == PrintRange::FromTo && pageCount_ > 0 && wanted.fromPage > pageCount_) {
        problem = texts_.pageMissing.arg(pageCount_).arg(wanted.fromPage);
    }
    const bool toFile = wanted.destination != PrintDestination::Printer;
    bool fileAtFault = toFile && wanted.filePath.isEmpty();
    if (problem.isEmpty() && toFile) {
        problem = fileProblem(wanted.filePath);
        fileAtFault = !problem.isEmpty();
    }
    // Also called with an empty text, to clear the message of an earlier attempt.
    showError(problem);
    if (!problem.isEmpty()) {
        if (fileAtFault)
            filePathEdit_->setFocus();
        return;
    }
    if (toFile) {
        // The name as it will be written, suffix and folder included.
        filePathEdit_->setText(wanted.filePath);
        // Comes after all the checks, so the folder of a refused name is not offered next time.
        PrintFileLocation::remember(wanted.filePath);
    }
    QDialog::accept();
}

// Looks at the disk without creating or opening anything. The path must not be a folder and its
// parent must be one: for /out/a.pdf with no /out, the message names /out. An existing file
// passes.
QString PrintDialog::fileProblem(const QString& filePath) const
{
    const QFileInfo file(filePath);
    if (file.isDir())
        return texts_.nameIsFolder.arg(QDir::toNativeSeparators(filePath));
    if (!QFileInfo(file.absolutePath()).isDir())
        return texts_.folderMissing.arg(QDir::toNativeSeparators(file.absolutePath()));
    return {};
}

} // namespace report
