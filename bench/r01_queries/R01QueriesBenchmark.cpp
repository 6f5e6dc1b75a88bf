// Times the R01 statements on demo host databases of the default scale and of ten times that
// scale, for the busiest line's busiest day: the version 8 and version 6 receiving queries in
// both GTA listing modes, the scratch-list refill and the two legends. Prints whether each goal
// is met, judged on the median CPU time of repeated runs (a default-scale day under 200 ms per
// step; the ten-times database at most 1.1 times the median of the default one) and, with
// --plans, SQLite's query plan of each translated statement.
//
//   bench_r01_queries [--settings1 FILE --settings10 FILE] [--plans] [benchmark options]
//
// Without settings files the two databases are generated first, in a scratch folder removed
// however the program ends. Unless the options say otherwise each benchmark runs for at least
// 1 s, 5 times, the repetitions of all of them shuffled together so that a change in the
// machine's load falls on both databases alike.

#include "DemoHost.h"
#include "Median.h"
#include "ScratchFolder.h"

#include "data/DeploymentSettings.h"
#include "data/U_Global_Library.h"
#include "hostdb/host/HostDb.h"
#include "hostdb/translator/Translator.h"
#include "reports/r01/R01ReceivingStatements.h"
#include "reports/r01/R01ReportData.h"
#include "reports/r01/R01SharedStatements.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kGoalMs = 200;
constexpr double kGoalRatio = 1.1;

// One host database with an open data module and the day to measure.
struct Database {
    QString label; // "x1", "x10"
    std::unique_ptr<TGlobal_Library> library;
    r01::R01RunParameters day;
};

void printLine(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

Database open(const QString& label, const data::DeploymentSettings& settings)
{
    Database db;
    db.label = label;
    db.library = std::make_unique<TGlobal_Library>(settings);
    db.library->DBXConnection.setParam(QLatin1String(TGlobal_Library::kDefaultCompanyParam), QStringLiteral("1"));
    db.library->DBXConnection.open();
    const bench::BusyDay busy = bench::findBusyDay(*db.library);
    db.day.ID_LINHA_PRODUCAO = busy.line;
    db.day.DATA_ABATE = busy.date;
    printLine(QStringLiteral("%1: line %2, %3, %4 lots")
                  .arg(db.label)
                  .arg(busy.line)
                  .arg(busy.date.toString(Qt::ISODate))
                  .arg(busy.lots));
    return db;
}

void printPlan(Database& db, const char* name, const QStringList& lines)
{
    const QString sql = hostdb::translate(lines.join(QLatin1Char('\n'))).sql;
    auto* handle = *static_cast<sqlite3**>(db.library->DBXConnection.database().driver()->handle().data());
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    printLine(QStringLiteral("--- plan of %1 (%2)").arg(QLatin1String(name), db.label));
    if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK) {
        printLine(QStringLiteral("cannot explain: %1").arg(QString::fromUtf8(sqlite3_errmsg(handle))));
        return;
    }
    std::map<int, int> depth;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int id = sqlite3_column_int(statement, 0);
        const int parent = sqlite3_column_int(statement, 1);
        depth[id] = depth.count(parent) ? depth[parent] + 1 : 0;
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
        printLine(QString(depth[id] * 2, QLatin1Char(' ')) + QString::fromUtf8(detail));
    }
    sqlite3_finalize(statement);
}

// Keeps the CPU and wall time per iteration of every repetition of each benchmark, for the goal
// check after the run.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    GoalReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    struct Times {
        std::vector<double> wallMs;
        std::vector<double> cpuMs;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            const double iterations = static_cast<double>(run.iterations);
            Times& times = byName[run.run_name.function_name];
            times.wallMs.push_back(run.real_accumulated_time * 1e3 / iterations);
            times.cpuMs.push_back(run.cpu_accumulated_time * 1e3 / iterations);
        }
    }
    std::map<std::string, Times> byName;
};

struct Step {
    const char* name;
    void (*run)(r01::R01ReportData& data, const r01::R01RunParameters& day);
};

const Step kSteps[] = {
    {"receiving_v8_mode0",
     [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openReceiving({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 0});
     }},
    {"receiving_v8_mode1",
     [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openReceiving({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 1});
     }},
    {"receiving_v6_mode0",
     [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openReceiving({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 0});
     }},
    {"receiving_v6_mode1",
     [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openReceiving({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 1});
     }},
    {"scratch_list_refill",
     [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.refillScratchList({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 1});
     }},
    {"legends",
     [](r01::R01ReportData& d, const r01::R01RunParameters& p) { d.openLegends(p.ID_LINHA_PRODUCAO, p.DATA_ABATE); }},
};

r01::R01Version versionOf(const char* step)
{
    return std::strstr(step, "_v6_") ? r01::R01Version::V6 : r01::R01Version::V8;
}

std::string benchmarkName(const Database& db, const Step& step)
{
    return std::string(step.name) + "/" + db.label.toStdString();
}

QString takeOption(QStringList& arguments, const QString& name)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return {};
    if (at + 1 >= arguments.size())
        throw std::invalid_argument(name.toStdString() + " expects a file");
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}

bool givesOption(const QStringList& arguments, const char* option)
{
    return std::any_of(arguments.begin(), arguments.end(),
                       [option](const QString& argument) { return argument.startsWith(QLatin1String(option)); });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    try {
        const QString settings1 = takeOption(arguments, QStringLiteral("--settings1"));
        const QString settings10 = takeOption(arguments, QStringLiteral("--settings10"));
        const bool plans = arguments.removeAll(QStringLiteral("--plans")) > 0;
        if (settings1.isEmpty() != settings10.isEmpty())
            throw std::invalid_argument("give both --settings1 and --settings10, or neither");

        // The benchmark options first: --help and a misspelt option end the program here, before
        // any database is made.
        if (arguments.contains(QStringLiteral("--help")))
            std::printf("bench_r01_queries [--settings1 FILE --settings10 FILE] [--plans] [benchmark options]\n");
        if (!givesOption(arguments, "--benchmark_min_time"))
            arguments << QStringLiteral("--benchmark_min_time=1");
        if (!givesOption(arguments, "--benchmark_repetitions"))
            arguments << QStringLiteral("--benchmark_repetitions=5");
        if (!givesOption(arguments, "--benchmark_enable_random_interleaving"))
            arguments << QStringLiteral("--benchmark_enable_random_interleaving=true");
        std::vector<QByteArray> kept;
        for (const QString& argument : arguments)
            kept.push_back(argument.toLocal8Bit());
        std::vector<char*> benchmarkArguments;
        for (QByteArray& argument : kept)
            benchmarkArguments.push_back(argument.data());
        int benchmarkArgc = static_cast<int>(benchmarkArguments.size());
        benchmark::Initialize(&benchmarkArgc, benchmarkArguments.data());
        if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, benchmarkArguments.data()))
            return 2;

        hostdb::registerDriver();
        std::optional<bench::ScratchFolder> folder;
        std::vector<Database> databases;
        const std::pair<const char*, double> scales[] = {{"x1", 1.0}, {"x10", 10.0}};
        for (const auto& [label, scale] : scales) {
            data::DeploymentSettings settings;
            if (settings1.isEmpty()) {
                if (!folder)
                    folder.emplace();
                const QString sub = folder->filePath(QString::fromLatin1(label));
                QDir().mkpath(sub);
                settings = bench::generateDemoHost(sub, scale);
            } else {
                settings = bench::readSettings(scale == 1.0 ? settings1 : settings10);
            }
            databases.push_back(open(QString::fromLatin1(label), settings));
        }

        if (plans) {
            Database& db = databases.front();
            printPlan(db, "Q_Relatorio v8", r01::R01ReceivingStatements::versao8());
            printPlan(db, "Q_Relatorio v6", r01::R01ReceivingStatements::versao6());
            printPlan(db, "Q_InsereLegendas", r01::R01SharedStatements::Q_InsereLegendas());
            printPlan(db, "qLegendaHabilitacoes", r01::R01SharedStatements::qLegendaHabilitacoes());
            printPlan(db, "Q_Legenda", r01::R01SharedStatements::Q_Legenda());
        }

        std::vector<std::unique_ptr<r01::R01ReportData>> data;
        for (const Step& step : kSteps) {
            for (Database& db : databases) {
                data.push_back(std::make_unique<r01::R01ReportData>(*db.library, versionOf(step.name)));
                r01::R01ReportData* unit = data.back().get();
                // The legends read key 4, which the refill writes for the same day.
                if (std::strcmp(step.name, "legends") == 0)
                    unit->refillScratchList(db.day);
                const r01::R01RunParameters day = db.day;
                const auto run = step.run;
                benchmark::RegisterBenchmark(benchmarkName(db, step).c_str(),
                                             [unit, day, run](benchmark::State& state) {
                                                 for (auto _ : state)
                                                     run(*unit, day);
                                             })
                    ->Unit(benchmark::kMillisecond);
            }
        }

        GoalReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        // Judged on the median CPU time of the repetitions: every step runs on this thread, and
        // other work on the machine stretches the wall time, which is shown beside it.
        bool met = true;
        printLine(QStringLiteral("\nmedians of the repetitions (ms)"));
        printLine(QStringLiteral("step                  x1 wall/cpu        x10 wall/cpu       x10/x1 cpu   goal"));
        for (const Step& step : kSteps) {
            const auto one = reporter.byName.find(benchmarkName(databases[0], step));
            const auto ten = reporter.byName.find(benchmarkName(databases[1], step));
            if (one == reporter.byName.end() || ten == reporter.byName.end())
                continue;
            const double oneCpu = bench::median(one->second.cpuMs);
            const double tenCpu = bench::median(ten->second.cpuMs);
            const double ratio = tenCpu / oneCpu;
            const bool ok = oneCpu < kGoalMs && ratio <= kGoalRatio;
            met = met && ok;
            printLine(QStringLiteral("%1 %2 /%3 %4 /%5 %6  %7")
                          .arg(QLatin1String(step.name), -20)
                          .arg(bench::median(one->second.wallMs), 8, 'f', 1)
                          .arg(oneCpu, 6, 'f', 1)
                          .arg(bench::median(ten->second.wallMs), 10, 'f', 1)
                          .arg(tenCpu, 6, 'f', 1)
                          .arg(ratio, 11, 'f', 2)
                          .arg(ok ? QStringLiteral("met") : QStringLiteral("MISSED")));
        }
        benchmark::Shutdown();
        return met ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_r01_queries: %s\n", error.what());
        return 2;
    }
}
