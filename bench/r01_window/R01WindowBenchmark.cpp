// Times what the supervisor waits for when opening report R01 in the morning: the connect (both
// login checks), then in the version 8 window, on the busiest day of the busiest line, Alt+V
// until the first page is painted, step by step; then Alt+V once more in the same window.
//
//   bench_r01_window [--settings FILE] [--runs N]
//
// Without --settings a demo host database of the default scale is made first, in a scratch
// folder removed however the program ends. Every run is a process of its own (this program
// with --one-run), as each morning the module is loaded anew; the window is offscreen unless
// QT_QPA_PLATFORM says otherwise. Prints each run's figures, then each figure's median, minimum
// and maximum over the runs; the goals are judged on the medians.

#include "DemoHost.h"
#include "Median.h"
#include "ScratchFolder.h"

#include "dac/StatementTrace.h"
#include "data/U_Global_Library.h"
#include "forms/FormCreation.h"
#include "forms/MaskedDateEdit.h"
#include "forms/U_Preview7.h"
#include "hostdb/host/HostDb.h"
#include "report/widgets/ReportViewer.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kGoalFirstPageMs = 250;
constexpr double kGoalConnectCpuMs = 200;
constexpr int kDefaultRuns = 7;
constexpr int kRunTimeoutMs = 120000;

const char* const kUsage =
    "usage: bench_r01_window [--settings FILE] [--runs N]\n"
    "  Times the connect and Alt+V to the first page painted in the version 8 window, each run\n"
    "  in a process of its own (%d runs by default), and prints the medians. Without --settings\n"
    "  a demo host database of the default scale is made first in a scratch folder.\n";

double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Which step of a window's run a statement starts, by a word of its text.
const char* stepOf(const QString& sql)
{
    static const struct {
        const char* word;
        const char* step;
    } steps[] = {
        {"DELETE DUVRA.CLAUSULA_IN", "scratch_delete"},
        {"INSERT INTO DUVRA.CLAUSULA_IN", "scratch_insert"},
        {"DATA_EMISSAO_RELATORIO", "emission_setting"},
        {"P_LISTAR_GTA_SERIE", "receiving"},
    };
    const QString text = sql.toUpper();
    for (const auto& each : steps) {
        if (text.contains(QLatin1String(each.word)))
            return each.step;
    }
    return nullptr;
}

// Moments of one press of Alt+V, wall and process CPU time in ms since the key; each step lasts
// until the next one starts. On a busy machine the wall time waits for the processor as well,
// so both are printed.
class PressTimeline {
public:
    void start()
    {
        marks_.clear();
        clock_.start();
        cpuStart_ = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        mark("click");
    }
    void mark(const char* step)
    {
        marks_.push_back(
            {step, static_cast<double>(clock_.nsecsElapsed()) / 1e6, cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart_});
    }
    void finish() { mark("end"); }

    void print(const char* press) const
    {
        for (std::size_t i = 0; i + 1 < marks_.size(); ++i) {
            std::printf("%s.%s_ms %.2f\n", press, marks_[i].step, marks_[i + 1].wall - marks_[i].wall);
            std::printf("%s.%s_cpu_ms %.2f\n", press, marks_[i].step, marks_[i + 1].cpu - marks_[i].cpu);
        }
        std::printf("%s.total_ms %.2f\n%s.total_cpu_ms %.2f\n", press, marks_.back().wall, press, marks_.back().cpu);
    }

private:
    struct Mark {
        const char* step;
        double wall;
        double cpu;
    };
    QElapsedTimer clock_;
    std::vector<Mark> marks_;
    double cpuStart_ = 0;
};

// Runs the event loop until done() or the time runs out, asleep while there is nothing to do:
// a loop that polls would spend the processor the figures measure.
class EventWait {
public:
    // Ends the wait once the event being handled now is done.
    void done()
    {
        QMetaObject::invokeMethod(
            &loop_, [this] { loop_.exit(0); }, Qt::QueuedConnection);
    }

    void wait(const char* failure)
    {
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop_, [this] { loop_.exit(1); });
        timeout.start(kRunTimeoutMs);
        if (loop_.exec() != 0)
            throw std::runtime_error(failure);
    }

private:
    QEventLoop loop_;
};

// Ends a wait when the viewer has painted a page, by the paint events of its viewport.
class PaintWatch : public QObject {
public:
    PaintWatch(report::ReportViewer& viewer, EventWait& wait) : viewer_(viewer), wait_(wait)
    {
        viewer.viewport()->installEventFilter(this);
    }
    ~PaintWatch() override { viewer_.viewport()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && viewer_.pageCount() > 0)
            wait_.done();
        return false;
    }

private:
    report::ReportViewer& viewer_;
    EventWait& wait_;
};

// The preview as the user sees it open: shown, generating from its own focus, until the first
// page is painted; then closed.
void showUntilPainted(TCF_Preview7& preview, PressTimeline& timeline)
{
    timeline.mark("preview_and_first_page");
    EventWait painted;
    PaintWatch watch(*preview.ppViewer1, painted);
    bool firstPage = false;
    QObject::connect(preview.ppViewer1, &report::ReportViewer::pageChanged, &preview, [&](int page) {
        if (page > 0 && !firstPage) {
            firstPage = true;
            timeline.mark("paint");
        }
    });
    preview.show();
    painted.wait("the preview painted no page");
    timeline.finish();
    preview.close();
}

void pressAltV(TF_RMonitoramentoDiarioRastreabilidadeV8& window, PressTimeline& timeline, const char* press,
               EventWait& previewClosed)
{
    // The key goes to the active window: the report window again once a preview has closed.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        throw std::runtime_error("the report window could not be activated");
    timeline.start();
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    previewClosed.wait("Alt+V opened no preview");
    timeline.print(press);
}

// One morning: a process that connects, opens the window and presses Alt+V twice.
int oneRun(const QString& settingsFile)
{
    // Each figure reaches the parent as soon as it is known, also from a run that hangs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    hostdb::registerDriver();
    TGlobal_Library library(bench::readSettings(settingsFile));
    library.DBXConnection.setParam(QLatin1String(TGlobal_Library::kDefaultCompanyParam), QStringLiteral("1"));
    QElapsedTimer wall;
    wall.start();
    const double connectCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    library.DBXConnection.open();
    std::printf("connect_cpu_ms %.2f\nconnect_ms %.2f\n", cpuMs(CLOCK_THREAD_CPUTIME_ID) - connectCpu,
                static_cast<double>(wall.nsecsElapsed()) / 1e6);
    const bench::BusyDay day = bench::findBusyDay(library);

    wall.restart();
    std::unique_ptr<TF_RMonitoramentoDiarioRastreabilidadeV8> window(
        forms::CreateForm<TF_RMonitoramentoDiarioRastreabilidadeV8>(nullptr, library));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        throw std::runtime_error("the window was never shown");
    std::printf("window_open_ms %.2f\n", static_cast<double>(wall.nsecsElapsed()) / 1e6);
    const int line = window->DBLookupComboBoxLinha->findData(day.line);
    if (line < 0)
        throw std::runtime_error("the busiest line is not in the window's list");
    window->DBLookupComboBoxLinha->setCurrentIndex(line);
    window->cxDateEditDataAbate->setDate(day.date);

    PressTimeline timeline;
    library.DBXConnection.setTraceHook([&timeline](const dac::TraceEvent& event) {
        if (const char* step = stepOf(event.sql))
            timeline.mark(step);
    });
    EventWait previewClosed;
    TCF_Preview7::setModalRunner([&](TCF_Preview7& preview) {
        showUntilPainted(preview, timeline);
        previewClosed.done();
    });
    pressAltV(*window, timeline, "first", previewClosed);
    pressAltV(*window, timeline, "second", previewClosed);
    TCF_Preview7::setModalRunner({});
    library.DBXConnection.setTraceHook({});
    return 0;
}

// Runs the mornings one after another and prints the medians.
int allRuns(const QString& settingsFile, int runs)
{
    std::map<std::string, std::vector<double>> figures;
    std::vector<std::string> order;
    for (int run = 1; run <= runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--one-run"), QStringLiteral("--settings"), settingsFile});
        if (!child.waitForFinished(kRunTimeoutMs) || child.exitStatus() != QProcess::NormalExit
            || child.exitCode() != 0)
            throw std::runtime_error("run " + std::to_string(run) + " failed");
        std::printf("run %d:", run);
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() != 2)
                continue;
            const std::string name = words[0].toStdString();
            if (!figures.count(name))
                order.push_back(name);
            figures[name].push_back(words[1].toDouble());
            std::printf(" %s %s", words[0].constData(), words[1].constData());
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    std::printf("\n%-36s %10s %10s %10s   (%d runs)\n", "figure", "median", "min", "max", runs);
    for (const std::string& name : order) {
        const std::vector<double>& values = figures[name];
        std::printf("%-36s %10.1f %10.1f %10.1f\n", name.c_str(), bench::median(values),
                    *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
    }
    const auto goal = [&](const char* what, const char* figure, double limit) {
        if (!figures.count(figure))
            return;
        const double value = bench::median(figures[figure]);
        std::printf("goal: %-44s median %7.1f ms, limit %5.0f ms: %s\n", what, value, limit,
                    value <= limit ? "met" : "not met");
    };
    std::printf("\n");
    goal("Alt+V to the first page painted", "first.total_ms", kGoalFirstPageMs);
    goal("a connect (both login checks), CPU", "connect_cpu_ms", kGoalConnectCpuMs);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    try {
        QString settingsFile;
        int runs = kDefaultRuns;
        bool oneRunOnly = false;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            const bool hasValue = i + 1 < arguments.size();
            if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
                std::printf(kUsage, kDefaultRuns);
                return 0;
            } else if (argument == QLatin1String("--settings") && hasValue) {
                settingsFile = arguments.at(++i);
            } else if (argument == QLatin1String("--runs") && hasValue) {
                bool ok = false;
                runs = arguments.at(++i).toInt(&ok);
                if (!ok || runs < 1)
                    throw std::invalid_argument("--runs expects a whole number of at least 1");
            } else if (argument == QLatin1String("--one-run")) {
                oneRunOnly = true;
            } else {
                std::fprintf(stderr, kUsage, kDefaultRuns);
                return 2;
            }
        }
        if (oneRunOnly)
            return oneRun(settingsFile);
        if (!settingsFile.isEmpty())
            return allRuns(settingsFile, runs);
        bench::ScratchFolder folder;
        hostdb::registerDriver();
        const QString generated = folder.filePath(QStringLiteral("r01.ini"));
        bench::writeSettings(bench::generateDemoHost(folder.path(), 1.0), generated);
        return allRuns(generated, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_r01_window: %s\n", error.what());
        return 2;
    }
}
