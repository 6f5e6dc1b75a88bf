// Times the report engine on R01-like rows (10,000 by default): the first page, all pages, the
// PDF through PdfDevice, and the floor: the same display lists painted straight into
// QPdfWriter, to a file as well, with fonts and pens made beforehand. Each stage runs several
// times (5 by default) and its median counts; times are the thread's CPU time, so other work on
// the machine inflates them little. Prints the figures and whether each goal is met.
//
//   bench_report [ROWS] [--runs N]

#include "GridLayout.h"
#include "Median.h"
#include "ScratchFolder.h"

#include "report/document/FontResolver.h"
#include "report/generation/Generator.h"
#include "report/devices/PageLayoutFor.h"
#include "report/devices/PdfDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <vector>

using namespace report;

namespace {

constexpr int kDefaultRows = 10000;
constexpr int kDefaultRuns = 5;

// Used as a printf format, so its two %d must stay in this order: rows first, then runs.
const char* const kUsage = "usage: bench_report [ROWS] [--runs N]\n"
                           "  Times generating and writing R01-like rows (%d by default, at least 1), the median of N\n"
                           "  runs (%d by default).\n";

// The value has meaning only as a difference between two calls on the same thread. Time spent
// waiting, or in other threads, is not counted. A reading of 2 s and 500,000 ns gives 2000.5.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Calls work once per run and keeps every time, so work must be repeatable within one process.
// With times of 12, 10 and 30 ms the result is 12, which the slow run does not disturb. runs must
// be at least 1, as main ensures.
template <typename F>
double medianOf(int runs, F&& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double start = cpuMs();
        work();
        times.push_back(cpuMs() - start);
    }
    return bench::median(times);
}

// A whole number of at least 1, or std::invalid_argument naming what it is for.
int positiveNumber(const QString& text, const char* what)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // toInt also fails on trailing letters and on values beyond int, so "12x" and "3000000000" are
    // refused along with "0".
    if (!ok || number < 1)
        throw std::invalid_argument(std::string(what) + " must be a whole number of at least 1, found \""
                                    + text.toStdString() + "\"");
    return number;
}

// The high-water mark of the whole process, which never falls when memory is released. Linux
// reports ru_maxrss in kilobytes, and main's conversion and goal rely on that unit.
long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The least any device can do with the display lists: one painter call per primitive.
void replayFloor(const Document& document, QIODevice& output)
{
    // The device must already be open for writing, and the document needs at least one page,
    // because page 0 sets the paper size for the whole file.
    QPdfWriter writer(&output);
    writer.setPageLayout(pageLayoutFor(document.page(0).size));
    // Converts millimetres to device dots: at 1200 dots per inch, one millimetre is about 47.24
    // dots.
    const double scale = writer.resolution() / 25.4;
    QHash<QString, QFont> fonts;
    for (const Page& page : document.pages()) {
        for (const Primitive& primitive : page.primitives) {
            if (const auto* text = std::get_if<TextPrimitive>(&primitive)) {
                // The key joins family, size and weight, as in "Arial14b". The painting loop
                // builds it by the same expression; if the two differed, the lookup there would
                // quietly return a default font.
                const QString key =
                    text->font.family + QString::number(text->font.pointSize) + QChar(text->font.bold ? 'b' : 'r');
                if (!fonts.contains(key))
                    fonts.insert(key, FontResolver::font(text->font));
            }
        }
    }
    // Declared after the writer, so it is destroyed first and finishes painting while the writer
    // still exists. The page layout has to be set before this point to apply to the first page.
    QPainter painter(&writer);
    // A line of 0.75 point in device dots, 12.5 at 1200 dots per inch. This one pen serves text,
    // outlines and lines alike.
    painter.setPen(QPen(Qt::black, 0.75 / 72 * writer.resolution()));
    for (int i = 0; i < document.pageCount(); ++i) {
        // The writer opens with a page ready, so calling newPage for the first one too would leave
        // a blank sheet in front.
        if (i > 0)
            writer.newPage();
        for (const Primitive& primitive : document.page(i).primitives) {
            if (const auto* text = std::get_if<TextPrimitive>(&primitive)) {
                const QString key =
                    text->font.family + QString::number(text->font.pointSize) + QChar(text->font.bold ? 'b' : 'r');
                painter.setFont(fonts.value(key));
                // Given a point, drawText puts the baseline at its y, so the stored baseline is
                // used and not the top of the box.
                painter.drawText(QPointF(text->box.left(), text->baseline) * scale, text->text);
            } else if (const auto* rect = std::get_if<RectPrimitive>(&primitive)) {
                const QRectF r(rect->rect.topLeft() * scale, rect->rect.size() * scale);
                // An invalid colour means that this part is not drawn. The fill goes first so that
                // it cannot cover the outline.
                if (rect->fill.isValid())
                    painter.fillRect(r, rect->fill);
                if (rect->outline.isValid())
                    painter.drawRect(r);
            } else if (const auto* line = std::get_if<LinePrimitive>(&primitive)) {
                painter.drawLine(line->from * scale, line->to * scale);
            } else if (const auto* image = std::get_if<ImagePrimitive>(&primitive)) {
                painter.drawImage(QRectF(image->rect.topLeft() * scale, image->rect.size() * scale), image->image);
            }
        }
    }
}

} // namespace

// Parses the arguments, then times the stages in an order that matters: the cold page before
// anything else is generated, and the writers after the document they share. Returns 2 for bad
// arguments and 0 otherwise, even when a goal is missed.
int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QGuiApplication is constructed, so this must come
    // first. A value already set by the user is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    int rows = kDefaultRows;
    int runs = kDefaultRuns;
    bool rowsGiven = false;
    try {
        QStringList arguments = QCoreApplication::arguments();
        arguments.removeFirst();
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
                std::printf(kUsage, kDefaultRows, kDefaultRuns);
                return 0;
            }
            // A trailing --runs without a value fails this test and ends up as an unexpected
            // argument.
            if (argument == QLatin1String("--runs") && i + 1 < arguments.size()) {
                runs = positiveNumber(arguments.at(++i), "--runs");
            } else if (!rowsGiven && !argument.startsWith(QLatin1Char('-'))) {
                // Only one row count is accepted. A negative one such as -5 starts with a dash, so
                // it is reported as unexpected and never reaches positiveNumber.
                rows = positiveNumber(argument, "ROWS");
                rowsGiven = true;
            } else {
                throw std::invalid_argument("unexpected argument \"" + argument.toStdString() + "\"");
            }
        }
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "bench_report: %s\n", error.what());
        std::fprintf(stderr, kUsage, kDefaultRows, kDefaultRuns);
        return 2;
    }

    GridLayout layout;
    layout.fillRows(rows);

    // The very first page pays for loading fonts, as a viewer's first page does; once per
    // process, so it is the one figure of a single run.
    const double coldStart = cpuMs();
    {
        Generator firstPage(*layout.report);
        firstPage.generateNextPage();
    }
    const double firstPageColdMs = cpuMs() - coldStart;
    // A new generator per run makes each one produce the first page afresh, now with the fonts
    // already loaded.
    const double firstPageMs = medianOf(runs, [&] {
        Generator firstPage(*layout.report);
        firstPage.generateNextPage();
    });

    // Kept outside the timed work because the document used by all later stages belongs to it; the
    // stages read the result of the last run.
    Generator generator(*layout.report);
    const double generateMs = medianOf(runs, [&] {
        generator.start();
        generator.generateAll();
    });
    const Document& document = *generator.document();
    std::size_t primitives = 0;
    for (const Page& page : document.pages())
        primitives += page.primitives.size();

    const bench::ScratchFolder dir;
    const QString pdfPath = dir.filePath(QStringLiteral("Report.pdf"));
    const double pdfMs = medianOf(runs, [&] { PdfDevice::write(document, pdfPath); });
    const qint64 pdfBytes = QFileInfo(pdfPath).size();

    const QString floorPath = dir.filePath(QStringLiteral("floor.pdf"));
    const double floorMs = medianOf(runs, [&] {
        // Opening for writing empties the file left by the run before, and leaving the lambda
        // closes it, so the size read afterwards is that of one complete file.
        QFile floorFile(floorPath);
        floorFile.open(QIODevice::WriteOnly);
        replayFloor(document, floorFile);
    });
    const qint64 floorBytes = QFileInfo(floorPath).size();

    // Read after all stages, so the peak covers the rows, the whole document and both writers.
    const long peakKb = peakMemoryKb();
    // With 200 ms to generate, 400 ms to write and a floor of 500 ms the ratio is 1.2, which meets
    // the goal.
    const double ratio = (generateMs + pdfMs) / floorMs;
    std::printf("rows                      %d\n", rows);
    std::printf("pages                     %d (%zu primitives)\n", document.pageCount(), primitives);
    std::printf("first page, cold          %8.1f ms   goal < 300 ms       %s\n", firstPageColdMs,
                firstPageColdMs < 300 ? "met" : "MISSED");
    std::printf("first page, warm          %8.1f ms\n", firstPageMs);
    std::printf("generate all pages        %8.1f ms\n", generateMs);
    std::printf("write PDF (PdfDevice)     %8.1f ms   %lld bytes\n", pdfMs, static_cast<long long>(pdfBytes));
    std::printf("replay floor (QPdfWriter) %8.1f ms   %lld bytes\n", floorMs, static_cast<long long>(floorBytes));
    // The test uses the unrounded ratio, so 1.504 prints as 1.50 and still counts as missed.
    std::printf("generate + PDF / floor    %8.2f      goal <= 1.5         %s\n", ratio,
                ratio <= 1.5 ? "met" : "MISSED");
    std::printf("peak memory               %8.1f MB   goal < 200 MB       %s\n", peakKb / 1024.0,
                peakKb < 200 * 1024 ? "met" : "MISSED");
    std::printf("(CPU time; median of %d runs, the cold first page once)\n", runs);
    return 0;
}
