// The preview window on a generated report, as a program of its own for the end-to-end test on
// an X server. It writes one line per page change, "PAGE <n> AREA <x> <y> <width> <height>",
// giving the part of the screen where the page shows, "SEARCH <current> OF <count>" when the
// search's hits change, and "CLOSED" once the window is closed.
// Usage: preview_xvfb_program [row count, 300 unless given]

#include "PreviewTestReport.h"

#include "forms/U_Preview7.h"
#include "report/widgets/ReportViewer.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

void reportPageArea(const TCF_Preview7& preview, int page)
{
    const QWidget* viewport = preview.ppViewer1->viewport();
    const QRect shown = preview.ppViewer1->pageRect().intersected(viewport->rect());
    const QPoint topLeft = viewport->mapToGlobal(shown.topLeft());
    std::printf("PAGE %d AREA %d %d %d %d\n", page, topLeft.x(), topLeft.y(), shown.width(), shown.height());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    bool ok = false;
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 300;
    if (argc > 1 && (!ok || rows < 0)) {
        std::fprintf(stderr, "preview_xvfb_program: expected a row count, found \"%s\"\n", argv[1]);
        return 2;
    }
    forms::test::PreviewTestReport testReport(rows);
    TCF_Preview7 preview;
    // After the page change has been laid out, so the area is where the page is painted.
    QObject::connect(preview.ppViewer1, &report::ReportViewer::pageChanged, &preview, [&preview](int page) {
        QTimer::singleShot(0, &preview, [&preview, page] { reportPageArea(preview, page); });
    });
    QObject::connect(preview.ppViewer1, &report::ReportViewer::searchChanged, &preview, [](int current, int count) {
        std::printf("SEARCH %d OF %d\n", current, count);
        std::fflush(stdout);
    });
    preview.Execute(testReport.report);
    std::printf("CLOSED\n");
    std::fflush(stdout);
    return 0;
}
