// Times the report engine on 10,000 R01-like rows: the first page, all pages, the PDF through
// PdfDevice, and the floor: the same display lists painted straight into QPdfWriter, to a file
// as well, with fonts and pens made beforehand. Each stage runs three times and the best run
// counts; times are the thread's CPU time, so other work on the machine does not inflate them.
// Prints the figures and whether each goal is met.

#include "GridLayout.h"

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
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>

using namespace report;

namespace {

constexpr int kRuns = 3;

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename F>
double bestOf(F&& work)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const double start = cpuMs();
        work();
        best = std::min(best, cpuMs() - start);
    }
    return best;
}

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The least any device can do with the display lists: one painter call per primitive.
void replayFloor(const Document& document, QIODevice& output)
{
    QPdfWriter writer(&output);
    writer.setPageLayout(pageLayoutFor(document.page(0).size));
    const double scale = writer.resolution() / 25.4;
    QHash<QString, QFont> fonts;
    for (const Page& page : document.pages()) {
        for (const Primitive& primitive : page.primitives) {
            if (const auto* text = std::get_if<TextPrimitive>(&primitive)) {
                const QString key = text->font.family + QString::number(text->font.pointSize) + QChar(text->font.bold ? 'b' : 'r');
                if (!fonts.contains(key))
                    fonts.insert(key, FontResolver::font(text->font));
            }
        }
    }
    QPainter painter(&writer);
    painter.setPen(QPen(Qt::black, 0.75 / 72 * writer.resolution()));
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        for (const Primitive& primitive : document.page(i).primitives) {
            if (const auto* text = std::get_if<TextPrimitive>(&primitive)) {
                const QString key = text->font.family + QString::number(text->font.pointSize) + QChar(text->font.bold ? 'b' : 'r');
                painter.setFont(fonts.value(key));
                painter.drawText(QPointF(text->box.left(), text->baseline) * scale, text->text);
            } else if (const auto* rect = std::get_if<RectPrimitive>(&primitive)) {
                const QRectF r(rect->rect.topLeft() * scale, rect->rect.size() * scale);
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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;

    GridLayout layout;
    layout.fillRows(rows);

    // The very first page pays for loading fonts, as a viewer's first page does.
    const auto coldStart = std::chrono::steady_clock::now();
    {
        Generator firstPage(*layout.report);
        firstPage.generateNextPage();
    }
    const double firstPageColdMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - coldStart).count();
    const double firstPageMs = bestOf([&] {
        Generator firstPage(*layout.report);
        firstPage.generateNextPage();
    });

    Generator generator(*layout.report);
    const double generateMs = bestOf([&] {
        generator.start();
        generator.generateAll();
    });
    const Document& document = *generator.document();
    std::size_t primitives = 0;
    for (const Page& page : document.pages())
        primitives += page.primitives.size();

    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("Report.pdf"));
    const double pdfMs = bestOf([&] { PdfDevice::write(document, pdfPath); });
    const qint64 pdfBytes = QFileInfo(pdfPath).size();

    const QString floorPath = dir.filePath(QStringLiteral("floor.pdf"));
    const double floorMs = bestOf([&] {
        QFile floorFile(floorPath);
        floorFile.open(QIODevice::WriteOnly);
        replayFloor(document, floorFile);
    });
    const qint64 floorBytes = QFileInfo(floorPath).size();

    const long peakKb = peakMemoryKb();
    const double ratio = (generateMs + pdfMs) / floorMs;
    std::printf("rows                      %d\n", rows);
    std::printf("pages                     %d (%zu primitives)\n", document.pageCount(), primitives);
    std::printf("first page, cold (wall)   %8.1f ms   goal < 300 ms       %s\n", firstPageColdMs, firstPageColdMs < 300 ? "met" : "MISSED");
    std::printf("first page, warm          %8.1f ms\n", firstPageMs);
    std::printf("generate all pages        %8.1f ms\n", generateMs);
    std::printf("write PDF (PdfDevice)     %8.1f ms   %lld bytes\n", pdfMs, static_cast<long long>(pdfBytes));
    std::printf("replay floor (QPdfWriter) %8.1f ms   %lld bytes\n", floorMs, static_cast<long long>(floorBytes));
    std::printf("generate + PDF / floor    %8.2f      goal <= 1.5         %s\n", ratio, ratio <= 1.5 ? "met" : "MISSED");
    std::printf("peak memory               %8.1f MB   goal < 200 MB       %s\n", peakKb / 1024.0, peakKb < 200 * 1024 ? "met" : "MISSED");
    std::printf("(CPU time, best of %d runs)\n", kRuns);
    return 0;
}
