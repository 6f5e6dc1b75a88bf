// Time of the multi-select lookup dialog on a long list: its three tick buttons ("Selecionar
// Todos", "Desmarcar Todos", "Inverter Seleção") and the list of chosen values, over ROWS rows
// of a development host database, with the grid in the statement's order and sorted by a
// column header. Each step is timed until the window system has caught up with it (events
// processed, the display synced), so what it costs on a real X server counts too.
//
//     bench_lookup_ticks [ROWS [ROUNDS]]     100,000 rows and 3 rounds by default
//
// Run it offscreen (QT_QPA_PLATFORM=offscreen) and on an X server (QT_QPA_PLATFORM=xcb with
// DISPLAY set, Xvfb will do). It prints each time as it is taken (standard error), then the best
// of the rounds, wall and CPU milliseconds.

#include "data/DeploymentSettings.h"
#include "data/U_Global_Library.h"
#include "hostdb/host/HostAdminConnection.h"
#include "hostdb/host/HostDatabase.h"
#include "hostdb/host/HostDb.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "lookup/ModalRunner.h"
#include "lookup/MultiSelectResult.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr auto kUser = "BENCH";
constexpr auto kPassword = "bench-password";
constexpr auto kRolePassword = "BENCHROLE1";

void printLine(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// A letter code of four characters for row `row`: the table's key holds four.
QString siglaOf(int row)
{
    static const QLatin1String digits("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString code(4, QLatin1Char('0'));
    for (int position = 3; position >= 0; --position, row /= 36)
        code[position] = digits[row % 36];
    return code;
}

QString createDatabase(const QString& folder, int rows)
{
    const QString path = QDir(folder).filePath(QStringLiteral("lookup.db"));
    hostdb::HostAccount account;
    account.user = QLatin1String(kUser);
    account.password = QLatin1String(kPassword);
    hostdb::HostDatabaseOptions options;
    options.passwordIterations = 1;
    hostdb::createHostDatabase(path, {account}, QLatin1String(kRolePassword), options);
    hostdb::HostAdminConnection admin(path);
    admin.begin();
    for (int row = 0; row < rows; ++row) {
        admin.insert(QStringLiteral("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO"),
                     {{QStringLiteral("SIGLA"), siglaOf(row)},
                      {QStringLiteral("CODIGO"), row + 1},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("MOTIVO DE DESCLASSIFICAÇÃO %1").arg(rows - row)},
                      {QStringLiteral("VISIB_CURRAL"), 1}});
    }
    admin.commit();
    return path;
}

// Lets the window system catch up: pending events, then a round trip to the display.
void settle()
{
    QCoreApplication::processEvents();
    QGuiApplication::sync();
}

struct Timing {
    double wallMs = std::numeric_limits<double>::max();
    double cpuMs = std::numeric_limits<double>::max();
};

// Wall and CPU time since it was started.
class Stopwatch {
public:
    Stopwatch() : cpuStart_(std::clock()) { wall_.start(); }

    Timing elapsed() const
    {
        return {static_cast<double>(wall_.nsecsElapsed()) / 1e6,
                1000.0 * static_cast<double>(std::clock() - cpuStart_) / CLOCKS_PER_SEC};
    }

private:
    QElapsedTimer wall_;
    std::clock_t cpuStart_;
};

// The best time of each step over the rounds, in the order the steps first ran.
class Steps {
public:
    void record(const std::string& name, const Timing& timing)
    {
        std::fprintf(stderr, "%s: %.1f ms wall, %.1f ms CPU\n", name.c_str(), timing.wallMs, timing.cpuMs);
        if (std::find(order_.begin(), order_.end(), name) == order_.end())
            order_.push_back(name);
        Timing& best = timings_[name];
        best.wallMs = std::min(best.wallMs, timing.wallMs);
        best.cpuMs = std::min(best.cpuMs, timing.cpuMs);
    }

    void time(const std::string& name, const std::function<void()>& step)
    {
        const Stopwatch stopwatch;
        step();
        settle();
        record(name, stopwatch.elapsed());
    }

    void print() const
    {
        printLine(QStringLiteral("| step | wall ms | CPU ms |"));
        printLine(QStringLiteral("|---|---|---|"));
        for (const std::string& name : order_) {
            const Timing& best = timings_.at(name);
            printLine(QStringLiteral("| %1 | %2 | %3 |")
                          .arg(QString::fromStdString(name))
                          .arg(best.wallMs, 0, 'f', 1)
                          .arg(best.cpuMs, 0, 'f', 1));
        }
    }

private:
    std::vector<std::string> order_;
    std::map<std::string, Timing> timings_;
};

void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Ticked rows, read straight from the table (the check must not cost what it checks).
int ticked(const TF_PesquisaGlobal7Report& dialog)
{
    int count = 0;
    for (int row = 0; row < dialog.cdsMain.recordCount(); ++row)
        count += dialog.cdsMain.value(row, 0).toInt() == 1 ? 1 : 0;
    return count;
}

// One opening of the dialog (the statement run and searched, the window shown), the buttons and
// the list with the grid first in the statement's order, then sorted by DESCRICAO (the reverse
// of CODIGO), then OK until Open has returned the list.
void round(TF_PesquisaGlobal7Report& dialog, int rows, Steps& steps)
{
    std::unique_ptr<Stopwatch> stopwatch = std::make_unique<Stopwatch>();
    lookup::setModalRunner([&](QDialog& shown) {
        shown.setResult(0);
        shown.show();
        QElapsedTimer waited;
        waited.start();
        while (!(shown.windowHandle() != nullptr && shown.windowHandle()->isExposed()) && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        settle();
        steps.record("opening, up to the window shown", stopwatch->elapsed());
        require(dialog.cxGrid1DBTableView1->model()->rowCount() == rows, "the grid does not show every row");
        for (const char* order : {"statement order", "sorted by a header"}) {
            if (std::string(order) == "sorted by a header")
                dialog.cxGrid1DBTableView1->sortByColumn(3, Qt::AscendingOrder);
            const std::string suffix = std::string(", ") + order;
            steps.time("Selecionar Todos" + suffix, [&] { dialog.b_SelecionarTodos->click(); });
            require(ticked(dialog) == rows, "Selecionar Todos left rows unticked");
            steps.time("Desmarcar Todos" + suffix, [&] { dialog.b_DesmarcarTodos->click(); });
            require(ticked(dialog) == 0, "Desmarcar Todos left rows ticked");
            steps.time("Inverter Seleção" + suffix, [&] { dialog.b_InverterSelecao->click(); });
            std::size_t listed = 0;
            steps.time("result list" + suffix, [&] {
                listed = static_cast<std::size_t>(lookup::MultiSelectResult::build(dialog.cdsMain, true, 0).size());
            });
            require(listed == static_cast<std::size_t>(rows), "the list lacks ticked rows");
        }
        dialog.cxGrid1DBTableView1->sortByColumn(-1, Qt::AscendingOrder);
        settle();
        stopwatch = std::make_unique<Stopwatch>();
        dialog.B_OK->click();
        return shown.result();
    });
    dialog.parametrosPesquisa.Sql =
        QStringLiteral("select 0 sel, codigo, sigla, descricao from duvra_pec.motivo_desclassificacao order by codigo");
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog.ResultField = 0;
    const std::unique_ptr<QStringList> result = dialog.Open();
    steps.record("OK, up to Open's list", stopwatch->elapsed());
    require(result != nullptr && result->size() == rows, "Open did not return every ticked row");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool rowsOk = true;
    bool roundsOk = true;
    const int rows = arguments.size() > 1 ? arguments.at(1).toInt(&rowsOk) : 100000;
    const int rounds = arguments.size() > 2 ? arguments.at(2).toInt(&roundsOk) : 3;
    if (!rowsOk || !roundsOk || rows < 2 || rows > 1679616 || rounds < 1 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: bench_lookup_ticks [ROWS [ROUNDS]]  (2 to 1679616 rows, 1 round or more)\n");
        return 2;
    }
    try {
        QTemporaryDir folder;
        require(folder.isValid(), "cannot create a temporary folder");
        hostdb::registerDriver();
        QElapsedTimer made;
        made.start();
        const QString path = createDatabase(folder.path(), rows);
        printLine(QStringLiteral("%1 rows written in %2 s; platform %3")
                      .arg(rows)
                      .arg(static_cast<double>(made.elapsed()) / 1000.0, 0, 'f', 1)
                      .arg(QGuiApplication::platformName()));
        TGlobal_Library library(data::DeploymentSettings::fromValues(QStringLiteral("SQLite"), path,
                                                                     QLatin1String(kUser), QLatin1String(kPassword),
                                                                     QLatin1String(kRolePassword)));
        TF_PesquisaGlobal7Report dialog(library.DBXConnection);
        Steps steps;
        for (int i = 0; i < rounds; ++i)
            round(dialog, rows, steps);
        lookup::setModalRunner({});
        printLine(QStringLiteral("best of %1 rounds, %2 rows:").arg(rounds).arg(rows));
        steps.print();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_lookup_ticks: %s\n", error.what());
        return 1;
    }
    return 0;
}
