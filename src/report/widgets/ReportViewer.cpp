/*
 * Shows a report's pages in a scroll area while they are still being generated, and adds zoom,
 * search and printing. The first page is generated inside generate(), the others one per timer
 * tick in generateStep(), and endGeneration() closes a run that finishes, fails or is cancelled. A
 * non-null generator_ is what marks a run as in progress. Page changes pass through showPage(),
 * which recomputes the geometry that painting, scrolling and hit placement share. Status text is
 * derived afresh from the current state by updateStatus().
 */
#include "report/widgets/ReportViewer.h"

#include "report/generation/Generator.h"
#include "report/model/Report.h"
#include "report/model/ReportError.h"
#include "report/document/PageReplay.h"
#include "report/widgets/ViewerPrintJob.h"
#include "report/widgets/ZoomSteps.h"

#include <QDir>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <climits>

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kScrollIncrement = 20; // pixels per arrow step

// A ReportError carries its message as a QString; the what() of other exceptions is bytes, read in
// the local encoding.
QString messageOf(const std::exception& error)
{
    if (const auto* reportError = dynamic_cast<const ReportError*>(&error))
        return reportError->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Dark);
    // paintEvent fills the exposed area itself, so an automatic fill would be wasted work.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(kScrollIncrement);
    verticalScrollBar()->setSingleStep(kScrollIncrement);

    // A zero-interval timer runs one page per pass of the event loop, so input and painting
    // go on between pages.
    generationTimer_.setInterval(0);
    connect(&generationTimer_, &QTimer::timeout, this, &ReportViewer::generateStep);
    updatePageGeometry();
}

ReportViewer::~ReportViewer() = default;

// The pointer is kept without ownership, so the report must outlive its use here. The running
// generator works on the old report and is stopped before the pointer changes.
void ReportViewer::setReport(Report* report)
{
    stopGeneration();
    report_ = report;
    document_.reset();
    restartSearch();
    pageNo_ = 0;
    wantedPageNo_ = 0;
    cancelled_ = false;
    failure_.clear();
    updatePageGeometry();
    updateStatus();
    viewport()->update();
}

// The first page is made before returning, so an early failure reaches the caller as an exception,
// without the generationFailed signal. Later failures arrive by signal.
void ReportViewer::generate()
{
    if (report_ == nullptr) {
        throw ReportError(QStringLiteral("Report viewer: no report is bound; bind one before generating"));
    }
    stopGeneration();
    document_.reset();
    restartSearch();
    pageNo_ = 0;
    wantedPageNo_ = 0;
    cancelled_ = false;
    failure_.clear();
    generator_ = std::make_unique<Generator>(*report_);
    setStatus(statusTexts_.generatingPage.arg(1));

    bool added = false;
    try {
        generator_->start();
        added = generator_->generateNextPage();
        document_ = generator_->document();
    } catch (const std::exception& error) {
        // Pages finished before the failure are kept, and the generator is dropped so that
        // isGenerating() is false when the status is updated.
        document_ = generator_->document();
        generator_.reset();
        failure_ = messageOf(error);
        updatePageGeometry();
        updateStatus();
        viewport()->update();
        throw;
    }
    if (added)
        showPage(1);
    // A one-page report can end here, in which case generationFinished is emitted before
    // generate() returns.
    if (!added || generator_->isFinished())
        endGeneration();
    else {
        updateStatus();
        generationTimer_.start();
    }
}

void ReportViewer::showDocument(std::shared_ptr<const Document> document)
{
    stopGeneration();
    document_ = std::move(document);
    restartSearch();
    // A complete document gets no generation steps to trigger scanning, so an active search runs
    // over it now.
    scanForSearch();
    wantedPageNo_ = 0;
    cancelled_ = false;
    failure_.clear();
    pageNo_ = 0;
    if (pageCount() > 0)
        showPage(1);
    else {
        updatePageGeometry();
        updateStatus();
        viewport()->update();
    }
}

bool ReportViewer::isGenerating() const
{
    return generator_ != nullptr;
}

int ReportViewer::pageCount() const
{
    return document_ ? document_->pageCount() : 0;
}

// Driven by the timer, and also called in a loop by documentToPrint(). Exceptions are turned into
// a failed state here instead of leaving through the event loop.
void ReportViewer::generateStep()
{
    if (!generator_) {
        generationTimer_.stop();
        return;
    }
    bool added = false;
    try {
        added = generator_->generateNextPage();
        document_ = generator_->document();
    } catch (const std::exception& error) {
        failGeneration(messageOf(error));
        return;
    } catch (...) {
        failGeneration(QStringLiteral("unknown error"));
        return;
    }
    if (added) {
        // document_ has been refreshed by now, so the scan can see the new page.
        scanForSearch();
        if (pageNo_ == 0)
            showPage(1);
        else
            followWantedPage();
    }
    if (!added || generator_->isFinished())
        endGeneration();
    else
        updateStatus();
}

// Carries out a jump that goToPage() had to postpone. With 5 pages ready, a request for 12 shows
// page 5 and is remembered; this shows page 12 once it exists.
void ReportViewer::followWantedPage()
{
    if (wantedPageNo_ > 0 && wantedPageNo_ <= pageCount()) {
        const int page = wantedPageNo_;
        wantedPageNo_ = 0;
        showPage(page);
    }
}

// The generator goes before a page is shown, because updateStatus() would otherwise still report
// generation.
void ReportViewer::endGeneration()
{
    generationTimer_.stop();
    if (generator_) {
        document_ = generator_->document();
        generator_.reset();
    }
    if (wantedPageNo_ > 0 && pageCount() > 0) {
        // The wanted page may never have come: INT_MAX from lastPage() becomes 8 in a document of
        // 8 pages.
        const int page = std::min(wantedPageNo_, pageCount());
        wantedPageNo_ = 0;
        showPage(page);
    }
    wantedPageNo_ = 0;
    updatePageGeometry();
    updateStatus();
    viewport()->update();
    Q_EMIT generationFinished();
}

// The failure is stored first so that endGeneration() shows it in the status. Listeners receive
// generationFinished and then generationFailed.
void ReportViewer::failGeneration(const QString& message)
{
    failure_ = message;
    endGeneration();
    Q_EMIT generationFailed(message);
}

// Ends a run silently, for callers about to replace the document; cancel() is the variant that
// keeps the pages and emits generationFinished.
void ReportViewer::stopGeneration()
{
    generationTimer_.stop();
    if (generator_) {
        generator_->cancel();
        generator_.reset();
    }
}

void ReportViewer::cancel()
{
    if (!isGenerating())
        return;
    generator_->cancel();
    // Set before endGeneration(), whose status text depends on it.
    cancelled_ = true;
    endGeneration();
}

void ReportViewer::firstPage()
{
    goToPage(1);
}

void ReportViewer::previousPage()
{
    goToPage(pageNo_ - 1);
}

void ReportViewer::nextPage()
{
    goToPage(pageNo_ + 1);
}

void ReportViewer::lastPage()
{
    // During generation this exceeds the page count, so it is remembered and followed when the run
    // ends; otherwise it is clamped to the last page.
    goToPage(INT_MAX);
}

// A new request replaces a postponed one. Out-of-range numbers are clamped, so stepping back from
// page 1 stays there. With no pages, pageChanged still reports the unchanged number.
void ReportViewer::goToPage(int pageNo)
{
    wantedPageNo_ = 0;
    const int count = pageCount();
    if (count == 0) {
        Q_EMIT pageChanged(pageNo_);
        return;
    }
    if (pageNo > count && isGenerating())
        wantedPageNo_ = pageNo;
    showPage(std::clamp(pageNo, 1, count));
}

// Expects a page number within the document. The geometry comes first because it carries the
// scroll position over in proportion; a different page then starts at its top, while the same page
// keeps its place.
void ReportViewer::showPage(int pageNo)
{
    const bool samePage = pageNo == pageNo_;
    pageNo_ = pageNo;
    updatePageGeometry();
    if (!samePage)
        verticalScrollBar()->setValue(0);
    viewport()->update();
    updateStatus();
    Q_EMIT pageChanged(pageNo_);
}

void ReportViewer::setZoomMode(ZoomMode zoom)
{
    zoom_ = zoom;
    updatePageGeometry();
    viewport()->update();
}

void ReportViewer::setZoomPercentage(int percentage)
{
    percentage_ = ViewerLayout::clampPercentage(percentage);
    setZoomMode(ZoomMode::Percentage);
}

// In the fitting modes the percentage follows from the computed scale: at 96 dpi the screen has
// about 3.78 pixels per mm, so a scale of 5.67 reads as 150.
int ReportViewer::shownPercentage() const
{
    if (zoom_ == ZoomMode::Percentage || geometry_.pixelsPerMm <= 0)
        return percentage_;
    return static_cast<int>(std::lround(geometry_.pixelsPerMm / screenPixelsPerMm() * 100));
}

// Steps from the percentage on screen, so zooming out of a fitting mode continues from what the
// user sees.
void ReportViewer::zoomIn()
{
    stepZoom(ZoomSteps::larger(shownPercentage()));
}

void ReportViewer::zoomOut()
{
    stepZoom(ZoomSteps::smaller(shownPercentage()));
}

void ReportViewer::stepZoom(int percentage)
{
    setZoomPercentage(percentage);
    // Emits the stored value, which setZoomPercentage() may have clamped.
    Q_EMIT zoomStepped(percentage_);
}

void ReportViewer::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // One step a notch; a touchpad's small movements add up to a notch first.
    constexpr int kNotch = 120;
    // Three movements of 50 add up to 150: one step, with 30 carried over to the next event.
    wheelRemainder_ += event->angleDelta().y();
    for (; wheelRemainder_ >= kNotch; wheelRemainder_ -= kNotch)
        zoomIn();
    for (; wheelRemainder_ <= -kNotch; wheelRemainder_ += kNotch)
        zoomOut();
}

double ReportViewer::screenPixelsPerMm() const
{
    return viewport()->logicalDpiX() / kMmPerInch;
}

void ReportViewer::updatePageGeometry()
{
    // Placing the scroll bars resizes the viewport, which comes back here through resizeEvent.
    if (updatingGeometry_)
        return;
    updatingGeometry_ = true;

    // Before a page is shown the report's page size stands in; with no report either, the size
    // stays empty.
    QSizeF pageMm;
    if (pageNo_ > 0 && pageNo_ <= pageCount())
        pageMm = document_->page(pageNo_ - 1).size;
    else if (report_ != nullptr)
        pageMm = report_->settings().pageSize();

    // Read before geometry_ is overwritten, and at least 1 because both are divisors below.
    const int oldHorizontalContent = std::max(1, geometry_.contentSize.width());
    const int oldVerticalContent = std::max(1, geometry_.contentSize.height());
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Computed from the whole widget's size, not the viewport's, which changes with the bars this
    // result switches on or off.
    geometry_ = ViewerLayout::compute(pageMm, zoom_, percentage_, screenPixelsPerMm(), size(),
                                      std::max(extent, verticalScrollBar()->sizeHint().width()));

    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    // Keep the same part of the page in view across a change of scale.
    const int horizontalValue = static_cast<int>(static_cast<long long>(horizontal->value())
                                                 * geometry_.contentSize.width() / oldHorizontalContent);
    const int verticalValue = static_cast<int>(static_cast<long long>(vertical->value())
                                               * geometry_.contentSize.height() / oldVerticalContent);

    setHorizontalScrollBarPolicy(geometry_.horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(geometry_.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    horizontal->setRange(0, geometry_.horizontalMaximum());
    horizontal->setPageStep(std::max(1, geometry_.viewportSize.width()));
    vertical->setRange(0, geometry_.verticalMaximum());
    vertical->setPageStep(std::max(1, geometry_.viewportSize.height()));
    // Set after the ranges, since a scroll bar clamps its value to the range in force.
    horizontal->setValue(horizontalValue);
    vertical->setValue(verticalValue);
    updatingGeometry_ = false;
}

// In viewport coordinates, so it moves with the scroll bars; empty when no page is shown.
QRect ReportViewer::pageRect() const
{
    if (pageNo_ == 0)
        return {};
    const QPointF origin = geometry_.pageOrigin(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return QRect(origin.toPoint(), geometry_.pageSize);
}

// The order of the tests is the precedence: a failure hides all else, and generation hides the
// page count.
void ReportViewer::updateStatus()
{
    const int count = pageCount();
    if (!failure_.isEmpty()) {
        // The page that failed is the one after those finished: with 3 pages done, page 4. The
        // failure text goes in last, so a percent sign in it is not taken for a placeholder.
        setStatus(statusTexts_.failed.arg(count + 1).arg(failure_));
    } else if (isGenerating()) {
        setStatus(statusTexts_.generatingPage.arg(count + 1));
    } else if (!document_) {
        setStatus(QString());
    } else if (count == 0) {
        setStatus(statusTexts_.noPages);
    } else if (cancelled_) {
        setStatus(statusTexts_.pageCancelled.arg(pageNo_).arg(count));
    } else {
        setStatus(statusTexts_.page.arg(pageNo_).arg(count));
    }
}

void ReportViewer::setStatusTexts(ViewerStatusTexts texts)
{
    statusTexts_ = std::move(texts);
    updateStatus();
}

void ReportViewer::setStatus(const QString& status)
{
    // Listeners hear of a status only when its text differs, though updateStatus() runs on every
    // page.
    if (status == status_)
        return;
    status_ = status;
    Q_EMIT statusChanged(status_);
}

int ReportViewer::verticalPosition() const
{
    return verticalScrollBar()->value();
}

void ReportViewer::setVerticalPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

int ReportViewer::verticalIncrement() const
{
    return verticalScrollBar()->singleStep();
}

int ReportViewer::verticalRange() const
{
    // A scroll bar's maximum leaves out the visible part: 600 plus a viewport of 400 makes a range
    // of 1000.
    return verticalScrollBar()->maximum() + viewportHeight();
}

int ReportViewer::horizontalPosition() const
{
    return horizontalScrollBar()->value();
}

void ReportViewer::setHorizontalPosition(int position)
{
    horizontalScrollBar()->setValue(position);
}

int ReportViewer::horizontalIncrement() const
{
    return horizontalScrollBar()->singleStep();
}

int ReportViewer::horizontalRange() const
{
    return horizontalScrollBar()->maximum() + viewportWidth();
}

int ReportViewer::viewportHeight() const
{
    return viewport()->height();
}

int ReportViewer::viewportWidth() const
{
    return viewport()->width();
}

void ReportViewer::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (pageNo_ == 0 || pageNo_ > pageCount())
        return;

    const QRect paper = pageRect();
    painter.fillRect(paper.translated(2, 2), palette().color(QPalette::Shadow));
    painter.fillRect(paper, Qt::white);
    // Keeps content that reaches past the paper's edge off the surround.
    painter.setClipRect(paper.intersected(event->rect()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    replayPage(painter, document_->page(pageNo_ - 1), paper.topLeft(), geometry_.pixelsPerMm);
    paintSearchHits(painter, paper);
}

void ReportViewer::paintSearchHits(QPainter& painter, const QRect& paper) const
{
    int index = 0;
    // index is compared with the current hit's number over the whole search, so it must start at
    // the number hitsOn() gives for this page's first hit.
    const std::vector<QRectF> boxes = search_.hitsOn(pageNo_ - 1, &index);
    // Over the text, as a marker pen: the ink shows through.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const QRectF& box : boxes) {
        const QColor marker = index++ == search_.current() ? QColor(255, 150, 50) : QColor(255, 235, 90);
        painter.fillRect(
            QRectF(paper.topLeft() + box.topLeft() * geometry_.pixelsPerMm, box.size() * geometry_.pixelsPerMm),
            marker);
    }
}

// Emits searchChanged even when the scan reports nothing, so listeners can clear an old count. The
// view does not move to a hit until findNext() or findPrevious().
void ReportViewer::setSearchText(const QString& text)
{
    search_.start(text);
    scanForSearch();
    viewport()->update();
    Q_EMIT searchChanged(currentSearchHit(), searchHitCount());
}

bool ReportViewer::findNext()
{
    // The search works with 0-based page indexes; with no page shown it starts from 0.
    if (!search_.next(std::max(0, pageNo_ - 1)))
        return false;
    showCurrentHit();
    return true;
}

bool ReportViewer::findPrevious()
{
    if (!search_.previous(std::max(0, pageNo_ - 1)))
        return false;
    showCurrentHit();
    return true;
}

void ReportViewer::restartSearch()
{
    search_.restart();
    Q_EMIT searchChanged(currentSearchHit(), searchHitCount());
}

void ReportViewer::scanForSearch()
{
    // Called again as pages arrive; listeners are told only when scan() reports a change.
    if (search_.isActive() && document_ && search_.scan(*document_)) {
        viewport()->update();
        Q_EMIT searchChanged(currentSearchHit(), searchHitCount());
    }
}

// Call only after a successful next() or previous(), as the current hit is dereferenced unchecked.
// The page is shown first, because the box is placed using that page's geometry and scroll
// position.
void ReportViewer::showCurrentHit()
{
    const ViewerSearch::Hit& hit = *search_.currentHit();
    goToPage(hit.pageIndex + 1);
    // Scroll only when the hit is not in view, and then put it a third of the way down.
    const QRect paper = pageRect();
    const QRect box =
        QRectF(paper.topLeft() + hit.box.topLeft() * geometry_.pixelsPerMm, hit.box.size() * geometry_.pixelsPerMm)
            .toAlignedRect();
    const QRect view = viewport()->rect();
    if (box.top() < view.top() || box.bottom() > view.bottom())
        setVerticalPosition(verticalPosition() + box.top() - view.height() / 3);
    if (box.left() < view.left() || box.right() > view.right())
        setHorizontalPosition(horizontalPosition() + box.left() - view.width() / 3);
    viewport()->update();
    Q_EMIT searchChanged(currentSearchHit(), searchHitCount());
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updatePageGeometry();
}

// Repaints instead of shifting pixels; paintEvent takes the page's place from the scroll bar
// values.
void ReportViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ReportViewer::setPrintDialogRunner(PrintDialog::Runner runner)
{
    printDialogRunner_ = std::move(runner);
}

void ReportViewer::setPrintDialogTexts(PrintDialogTexts texts)
{
    printDialogTexts_ = std::move(texts);
}

// With a report bound, a new document is generated for the job even if pages are already shown;
// the shown document is used only when there is no report.
std::shared_ptr<const Document> ReportViewer::documentToPrint()
{
    if (report_ == nullptr) {
        if (!document_) {
            throw ReportError(
                QStringLiteral("Report viewer: nothing to print; no report is bound and no pages are shown"));
        }
        return document_;
    }
    // The job reads the same rows as the viewer; let the viewer's pass finish first.
    while (isGenerating())
        generateStep();
    setStatus(statusTexts_.generatingForPrint);
    Generator job(*report_);
    try {
        job.generateAll();
    } catch (...) {
        // Replaces the printing status, which would otherwise stay after the error.
        updateStatus();
        throw;
    }
    updateStatus();
    return job.document();
}

bool ReportViewer::print()
{
    const ReportSettings settings = report_ != nullptr ? report_->settings() : ReportSettings();
    PrintDialogResult request = PrintDialogResult::defaultsFor(settings);
    if (settings.showPrintDialog) {
        // While pages are still missing the dialog is given 0 instead of a count that would be too
        // low.
        const bool complete = document_ && document_->isComplete() && !isGenerating();
        PrintDialog dialog(settings, pageNo_, complete ? pageCount() : 0, printDialogTexts_, this);
        const PrintDialog::Runner& run =
            printDialogRunner_ ? printDialogRunner_ : PrintDialog::Runner(PrintDialog::runModal);
        if (!run(dialog))
            return false;
        request = dialog.choice();
    }
    // Generation comes after the dialog, so cancelling costs none. The shared pointer keeps the
    // pages alive throughout the job.
    const std::shared_ptr<const Document> pages = documentToPrint();
    ViewerPrintJob::run(*pages, request, pageNo_, settings.identity, printDialogTexts_);
    // Where the file went, until the next page is shown.
    if (request.destination != PrintDestination::Printer)
        setStatus(statusTexts_.fileWritten.arg(QDir::toNativeSeparators(request.filePath)));
    return true;
}

} // namespace report
