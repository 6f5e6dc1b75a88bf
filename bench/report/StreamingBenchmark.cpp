// Time and peak memory of writing a long report, whole against streamed. For 10,000 and
// 100,000 rows of the R01-like grid it writes a PDF, a page archive and a print job twice: from
// a Document holding every page (PdfDevice, PageArchive, PrinterDevice) and with each page
// handed to the writer as it is generated (PdfPageWriter, PageArchiveWriter,
// PrinterPageWriter). The print job goes to a printer of Qt's PDF format, the one printer every
// machine has. Each case runs in a child process of its
// own, so its peak (VmHWM) is its own; times are wall clock of generation and writing together.
//
//     bench_report_streaming                        every case, as a table
//     bench_report_streaming ROWS whole|streamed pdf|archive|printer   one case

#include "GridLayout.h"
#include "ScratchFolder.h"

#include "report/generation/Generator.h"
#include "report/devices/PageArchive.h"
#include "report/devices/PageArchiveWriter.h"
#include "report/devices/PdfDevice.h"
#include "report/devices/PdfPageWriter.h"
#include "report/widgets/PrinterDevice.h"
#include "report/widgets/PrinterPageWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>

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

enum class Output { Pdf, Archive, Printer };

int runCase(int rows, bool streamed, Output output)
{
    GridLayout layout;
    layout.fillRows(rows);
    const bench::ScratchFolder dir;
    const QString path =
        dir.filePath(output == Output::Archive ? QStringLiteral("Report.raf") : QStringLiteral("Report.pdf"));
    const QString title = layout.report->settings().documentName;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);

    const auto start = std::chrono::steady_clock::now();
    int pages = 0;
    if (streamed) {
        switch (output) {
        case Output::Pdf: {
            PdfPageWriter writer(path, title);
            pages = streamInto(*layout.report, writer);
            break;
        }
        case Output::Archive: {
            PageArchiveWriter writer(path, title);
            pages = streamInto(*layout.report, writer);
            break;
        }
        case Output::Printer: {
            PrinterPageWriter writer(printer, title);
            pages = streamInto(*layout.report, writer);
            break;
        }
        }
    } else {
        Generator generator(*layout.report);
        generator.generateAll();
        pages = generator.document()->pageCount();
        switch (output) {
        case Output::Pdf:
            PdfDevice::write(*generator.document(), path);
            break;
        case Output::Archive:
            PageArchive::write(*generator.document(), path);
            break;
        case Output::Printer:
            PrinterDevice::print(*generator.document(), printer);
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d %.2f %ld %d %lld\n", pages, seconds, peakKb(), rows,
                static_cast<long long>(QFileInfo(path).size()));
    return 0;
}

int runAll()
{
    std::printf("%-8s %-9s %-8s %7s %9s %9s %12s\n", "rows", "mode", "output", "pages", "time s", "peak MB",
                "file bytes");
    for (const int rows : {10000, 100000}) {
        for (const char* output : {"pdf", "archive", "printer"}) {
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return runAll();
    const char* const usage = "usage: bench_report_streaming [ROWS whole|streamed pdf|archive|printer]\n";
    if (arguments.front() == QLatin1String("--help") || arguments.front() == QLatin1String("-h")) {
        std::printf("%s", usage);
        return 0;
    }
    bool ok = false;
    const int rows = arguments.value(0).toInt(&ok);
    const QString mode = arguments.value(1);
    const QString output = arguments.value(2);
    const QStringList outputs{QStringLiteral("pdf"), QStringLiteral("archive"), QStringLiteral("printer")};
    if (arguments.size() != 3 || !ok || rows < 1
        || (mode != QLatin1String("whole") && mode != QLatin1String("streamed")) || !outputs.contains(output)) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    return runCase(rows, mode == QLatin1String("streamed"), static_cast<Output>(outputs.indexOf(output)));
}
