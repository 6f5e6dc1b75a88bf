#pragma once

#include "report/widgets/PrintDialogResult.h"
#include "report/widgets/PrintDialogTexts.h"
#include "report/model/ReportSettings.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace report {

// The engine's print dialog, shown before a report prints: printer, page range, copies, or
// a PDF or archive file instead of the printer, and a spreadsheet of the report's rows when the
// program offers one (offerSpreadsheet). The file offered is named after the report in
// a folder that exists (PrintFileLocation); a name typed or picked without a suffix gets the
// format's, and the folder of an accepted file is offered next time. The choice comes back as a
// PrintDialogResult.
//
// Callers and tests that must not block hand a Runner to whoever shows the dialog; the runner
// may fill the controls with setChoice() and accept() them without an event loop.
class PrintDialog : public QDialog {
    Q_OBJECT

public:
    // Shows the dialog to its end; true when the user accepted it.
    using Runner = std::function<bool(PrintDialog&)>;
    // Asks for a file name to save to; an empty answer keeps the current name.
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& currentPath,
                                              const QString& filter)>;

    // `currentPage` and `pageCount` are the viewer's: a current page of 0 means no page is
    // shown, a page count of 0 that it is not known yet (the report is still being generated or
    // prints as it is generated). The current page is offered only when one is shown and a
    // from-to range only when the count is known; every page always. The captions and messages
    // are `texts`.
    PrintDialog(const ReportSettings& settings, int currentPage, int pageCount, const PrintDialogTexts& texts = {},
                QWidget* parent = nullptr);
    ~PrintDialog() override;

    // The default runner: modal, with its own event loop.
    static bool runModal(PrintDialog& dialog);

    // Printers offered, and the one chosen at first; filled from the system's printers when the
    // dialog is made. Without printers the dialog can only print to a file.
    void setPrinters(const QStringList& names, const QString& defaultName);
    QStringList printers() const;

    void setFileChooser(FileChooser chooser);

    // Adds the spreadsheet to the file formats. A spreadsheet holds every row of the report, so
    // while it is chosen the page range does not apply and is disabled.
    void offerSpreadsheet();

    // The choice as the controls show it now.
    PrintDialogResult choice() const;
    // Puts a choice into the controls. Throws ReportError for a destination the report's
    // settings do not allow, a printer or a page range that is not offered.
    void setChoice(const PrintDialogResult& choice);

    // What kept the last accept() from closing the dialog, empty when nothing did.
    QString errorText() const;

public Q_SLOTS:
    // Closes the dialog only when the choice can be carried out; otherwise says why and stays.
    void accept() override;

private:
    bool offersCurrentPage() const { return currentPage_ > 0; }
    bool offersPageRange() const { return pageCount_ > 0; }
    void buildControls();
    void chooseFile();
    void formatChanged();
    void updateEnabled();
    PrintDestination selectedFileDestination() const;
    // Why the chosen file cannot be written, before anything is generated; empty when it can.
    QString fileProblem(const QString& filePath) const;
    void selectFileDestination(PrintDestination destination);
    void showError(const QString& message);

    ReportSettings settings_;
    PrintDialogTexts texts_;
    int currentPage_;
    int pageCount_;
    // The file offered or typed for each format, so switching formats loses no typing.
    std::map<PrintDestination, QString> paths_;
    QString offeredFolder_; // where a file name typed without a folder goes
    PrintDestination shownFileDestination_ = PrintDestination::PdfFile;
    FileChooser fileChooser_;

    QComboBox* printerCombo_ = nullptr;
    QCheckBox* toFileCheck_ = nullptr;
    QComboBox* formatCombo_ = nullptr;
    QLineEdit* filePathEdit_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QRadioButton* allRadio_ = nullptr;
    QRadioButton* currentRadio_ = nullptr;
    QRadioButton* rangeRadio_ = nullptr;
    QSpinBox* fromSpin_ = nullptr;
    QSpinBox* toSpin_ = nullptr;
    QSpinBox* copiesSpin_ = nullptr;
    QWidget* rangeBox_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace report
