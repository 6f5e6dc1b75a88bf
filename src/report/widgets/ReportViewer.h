#pragma once

#include "report/document/Document.h"
#include "report/widgets/PrintDialog.h"
#include "report/widgets/ViewerLayout.h"
#include "report/widgets/ViewerSearch.h"
#include "report/widgets/ViewerStatusTexts.h"

#include <QAbstractScrollArea>
#include <QString>
#include <QTimer>

#include <memory>

class QPainter;

namespace report {

class Generator;
class Report;

// The engine's page viewer: shows one page of a report at a time on grey ground, zooms,
// pages and prints. Bound to a report, generate() generates it onto the viewer page by
// page while the event loop runs: the first page shows at once, the rest follow, and cancel()
// stops where generation stands. A finished document (for instance one read from an archive)
// can be shown as it is with showDocument().
//
// Page numbers are 1-based. Going to a page that does not exist goes to the nearest one that
// does: 0 or a negative number to the first page, a number past the end to the last page.
// While the report is still being generated, a page not made yet is shown as soon as it is
// ready; until then the viewer stays on the newest page.
//
// The scroll bars follow the terms of the preview's keyboard map: a bar's range is the size of
// what it scrolls over, never less than the viewport, so the bottom of a page is at
// verticalRange() - viewportHeight().
class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Not owned; must outlive the viewer's use of it. Binding another report (or none) stops a
    // generation in progress and clears the pages.
    void setReport(Report* report);
    Report* report() const { return report_; }

    // Generates the bound report onto the viewer: the first page synchronously (its errors
    // throw ReportError here), the others from the event loop. An error on a later page stops
    // generation and is announced with generationFailed(). Throws ReportError when no report is
    // bound.
    void generate();
    // Shows pages generated elsewhere; stops a generation in progress.
    void showDocument(std::shared_ptr<const Document> document);

    std::shared_ptr<const Document> document() const { return document_; }
    bool isGenerating() const;
    int pageCount() const;
    int currentPage() const { return pageNo_; } // 0 while there is no page

    ZoomMode zoomMode() const { return zoom_; }
    void setZoomMode(ZoomMode zoom);
    // The percentage used by ZoomMode::Percentage; 100 until set.
    int zoomPercentage() const { return percentage_; }
    // Selects ZoomMode::Percentage at the given size, held within 1 % to 1000 %.
    void setZoomPercentage(int percentage);
    // The scale the page is drawn at now.
    double pixelsPerMm() const { return geometry_.pixelsPerMm; }
    // The page's size on screen now, as a percentage of the paper's real size, whatever the
    // zoom mode.
    int shownPercentage() const;
    // Where the paper is drawn, in viewport pixels.
    QRect pageRect() const;

    QString status() const { return status_; }
    // The texts the status line is made of; English until set.
    void setStatusTexts(ViewerStatusTexts texts);

    int verticalPosition() const;
    void setVerticalPosition(int position);
    int verticalIncrement() const;
    int verticalRange() const;
    int horizontalPosition() const;
    void setHorizontalPosition(int position);
    int horizontalIncrement() const;
    int horizontalRange() const;
    int viewportHeight() const;
    int viewportWidth() const;

    // Searches the pages shown for a text, case and accents aside (TextSearch); pages still
    // being generated are searched as they arrive. Every hit on the page shown is highlighted,
    // the current one more strongly. An empty text ends the search.
    void setSearchText(const QString& text);
    // Makes the next or previous hit current (wrapping at the ends; the first from the page shown
    // when none is current yet), shows its page and scrolls it into view. False without hits.
    bool findNext();
    bool findPrevious();
    int searchHitCount() const { return search_.hitCount(); }
    // 1-based; 0 while no hit is current.
    int currentSearchHit() const { return search_.current() + 1; }

    // How print() shows its dialog; PrintDialog::runModal unless replaced.
    void setPrintDialogRunner(PrintDialog::Runner runner);
    // The captions and messages of print()'s dialog; English until set.
    void setPrintDialogTexts(PrintDialogTexts texts);
    // Opens the print dialog (unless the report's settings turn it off) and prints what it
    // asks for: the bound report is generated anew for the job, a shown document is printed as
    // it is. A file written is named in the status line until another page is shown. Returns
    // false when the user cancelled. Throws ReportError, in the print dialog's texts, when
    // printing fails.
    bool print();

public Q_SLOTS:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void goToPage(int pageNo);
    // Stops a generation in progress; the pages made so far stay viewable.
    void cancel();
    // One zoom step (ZoomSteps) larger or smaller than the page is shown now; Ctrl+wheel does
    // the same.
    void zoomIn();
    void zoomOut();

Q_SIGNALS:
    // After every paging request and when the first page appears, with the page shown then;
    // also when a request could not move (so a page box that asked for page 99 learns it is on
    // page 12).
    void pageChanged(int pageNo);
    void statusChanged(const QString& status);
    // Generation stopped: all pages made, cancelled, or failed.
    void generationFinished();
    void generationFailed(const QString& message);
    // After a zoom step, with the percentage the page is shown at now.
    void zoomStepped(int percentage);
    // The search's hits changed (a new text, pages scanned, another current hit).
    void searchChanged(int currentHit, int hitCount);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void generateStep();
    void endGeneration();
    void failGeneration(const QString& message);
    void stopGeneration();
    void showPage(int pageNo);
    void followWantedPage();
    void updatePageGeometry();
    void updateStatus();
    void setStatus(const QString& status);
    double screenPixelsPerMm() const;
    void stepZoom(int percentage);
    void restartSearch();
    void scanForSearch();
    void showCurrentHit();
    void paintSearchHits(QPainter& painter, const QRect& paper) const;
    std::shared_ptr<const Document> documentToPrint();

    Report* report_ = nullptr;
    std::unique_ptr<Generator> generator_;
    std::shared_ptr<const Document> document_;
    QTimer generationTimer_;
    bool cancelled_ = false;
    QString failure_;

    int pageNo_ = 0;
    int wantedPageNo_ = 0; // a page asked for before it was generated; 0 for none
    ZoomMode zoom_ = ZoomMode::PageWidth;
    int percentage_ = 100;
    ViewerSearch search_;
    int wheelRemainder_ = 0; // wheel movement short of one notch, kept for the next event
    ViewerGeometry geometry_;
    bool updatingGeometry_ = false;
    QString status_;
    ViewerStatusTexts statusTexts_;
    PrintDialog::Runner printDialogRunner_;
    PrintDialogTexts printDialogTexts_;
};

} // namespace report
