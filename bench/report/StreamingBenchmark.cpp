// Time and peak memory of writing a long report, whole against streamed. For 10,000 and
// 100,000 rows of the R01-like grid it writes a PDF and a page archive twice: from a Document
// holding every page (PdfDevice, PageArchive) and with each page handed to the file's writer as
// it is generated (PdfPageWriter, PageArchiveWriter). Each case runs in a child process of its
// own, so its peak (VmHWM) is its own; times are wall clock of generation and writing together.
//
//     bench_report_streaming                        every case, as a table
//     bench_report_streaming ROWS whole|streamed pdf|archive   one case

#include "GridLayout.h"

#include "report/generation/Generator.h"
#include "report/devices/PageArchive.h"
#include "report/devices/PageArchiveWriter.h"
#include "report/devices/PdfDevice.h"
#include "report/devices/PdfPageWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace report;

namespace {

// The process's peak resident memory in kB.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

template <typename Writer>
int streamInto(Report& report, Writer& writer)
{
    Generator generator(report);
    generator.setPageSink(&writer);
    generator.generateAll();
    writer.finish();
    return generator.pageCount();
}

int runCase(int rows, bool streamed, bool pdf)
{
    GridLayout layout;
    layout.fillRows(rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(pdf ? QStringLiteral("Report.pdf") : QStringLiteral("Report.raf"));
    const QString title = layout.report->settings().documentName;

    const auto start = std::chrono::steady_clock::now();
    int pages = 0;
    if (streamed && pdf) {
        PdfPageWriter writer(path, title);
        pages = streamInto(*layout.report, writer);
    } else if (streamed) {
        PageArchiveWriter writer(path, title);
        pages = streamInto(*layout.report, writer);
    } else {
        Generator generator(*layout.report);
        generator.generateAll();
        pages = generator.document()->pageCount();
        if (pdf)
            PdfDevice::write(*generator.document(), path);
        else
            PageArchive::write(*generator.document(), path);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d %.2f %ld %d %lld\n", pages, seconds, peakKb(), rows, static_cast<long long>(QFileInfo(path).size()));
    return 0;
}

int runAll()
{
    std::printf("%-8s %-9s %-8s %7s %9s %9s %12s\n", "rows", "mode", "output", "pages", "time s", "peak MB", "file bytes");
    for (const int rows : {10000, 100000}) {
        for (const char* output : {"pdf", "archive"}) {
            for (const char* mode : {"whole", "streamed"}) {
                QProcess child;
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                child.start(QCoreApplication::applicationFilePath(),
                            {QString::number(rows), QString::fromLatin1(mode), QString::fromLatin1(output)});
                if (!child.waitForFinished(-1) || child.exitCode() != 0) {
                    std::fprintf(stderr, "case %d %s %s failed\n", rows, mode, output);
                    return 1;
                }
                const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
                if (fields.size() != 5) {
                    std::fprintf(stderr, "case %d %s %s printed no figures\n", rows, mode, output);
                    return 1;
                }
                std::printf("%-8d %-9s %-8s %7s %9s %9.1f %12s\n", rows, mode, output, fields[0].constData(),
                            fields[1].constData(), fields[2].toDouble() / 1024.0, fields[4].constData());
                std::fflush(stdout);
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return runAll();
    bool ok = false;
    const int rows = arguments.value(0).toInt(&ok);
    const QString mode = arguments.value(1);
    const QString output = arguments.value(2);
    if (arguments.size() != 3 || !ok || rows < 0 || (mode != QLatin1String("whole") && mode != QLatin1String("streamed")) ||
        (output != QLatin1String("pdf") && output != QLatin1String("archive"))) {
        std::fprintf(stderr, "usage: bench_report_streaming [ROWS whole|streamed pdf|archive]\n");
        return 2;
    }
    return runCase(rows, mode == QLatin1String("streamed"), output == QLatin1String("pdf"));
}
