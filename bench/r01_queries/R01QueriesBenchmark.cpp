// Times the R01 statements on demo host databases of the default scale and of ten times that
// scale, for the busiest line's busiest day: the version 8 and version 6 receiving queries in
// both GTA listing modes, the scratch-list refill and the two legends. Prints whether each goal
// is met (a default-scale day under 200 ms of CPU per step; the ten-times database at most 1.5
// times slower) and, with --plans, SQLite's query plan of each translated statement.
//
//   bench_r01_queries [--settings1 FILE --settings10 FILE] [--plans] [benchmark options]
//
// Without settings files the two databases are generated into a temporary folder first.

#include "data/ConnectionText.h"
#include "data/DeploymentSettings.h"
#include "data/U_Global_Library.h"
#include "dac/Field.h"
#include "dac/Query.h"
#include "hostdb/host/HostDb.h"
#include "hostdb/demo/DemoDatabaseGenerator.h"
#include "hostdb/translator/Translator.h"
#include "reports/r01/R01ReceivingStatements.h"
#include "reports/r01/R01ReportData.h"
#include "reports/r01/R01SharedStatements.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kGoalMs = 200;
constexpr double kGoalRatio = 1.5;

QByteArray plainLogo(int)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(0x336699);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// One host database with an open data module and the day to measure.
struct Database {
    QString label;  // "x1", "x10"
    std::unique_ptr<TGlobal_Library> library;
    r01::R01RunParameters day;
    int lots = 0;
};

void printLine(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

r01::DeploymentSettings generate(const QString& folder, double scale)
{
    const QString path = folder + QStringLiteral("/host.db");
    const QString password = QStringLiteral("bench-password");
    const QString rolePassword = QStringLiteral("BENCHROLE1");
    hostdb::demo::DemoOptions options;
    options.scale = scale;
    options.logo = &plainLogo;
    const auto started = std::chrono::steady_clock::now();
    const hostdb::demo::DemoSummary summary =
        hostdb::demo::DemoDatabaseGenerator(options).create(path, password, rolePassword);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    printLine(QStringLiteral("generated scale %1: %2 lots, %3 permits, %4 animal records in %5 s (%6)")
                  .arg(scale)
                  .arg(summary.counts.lots)
                  .arg(summary.counts.permits)
                  .arg(summary.counts.identifiedAnimals)
                  .arg(seconds, 0, 'f', 1)
                  .arg(path));
    return r01::DeploymentSettings::fromValues(QStringLiteral("SQLite"), path, summary.userName, password, rolePassword);
}

// The busiest line on the day with the most lots of one line.
void findBusyDay(Database& db)
{
    dac::Query query(db.library->DBXConnection);
    query.setSql(QStringList{
        "select o.id_linha_producao, l.data, count(*) lotes",
        "  from duvra_pec.lote_abate l, duvra_pec.ordem_compra_gado o",
        " where o.id_ordem_compra_gado = l.id_ordem_compra_gado",
        " group by o.id_linha_producao, l.data",
        " order by 3 desc, 2 desc"});
    query.open();
    if (query.eof())
        throw std::runtime_error("the database has no slaughter lots");
    db.day.ID_LINHA_PRODUCAO = query.field(0).asDouble();
    db.day.DATA_ABATE = query.field(1).asDateTime().date();
    db.lots = query.field(2).asInt();
    printLine(QStringLiteral("%1: line %2, %3, %4 lots")
                  .arg(db.label)
                  .arg(db.day.ID_LINHA_PRODUCAO)
                  .arg(db.day.DATA_ABATE.toString(Qt::ISODate))
                  .arg(db.lots));
}

Database open(const QString& label, const r01::DeploymentSettings& settings)
{
    Database db;
    db.label = label;
    db.library = std::make_unique<TGlobal_Library>(settings);
    db.library->DBXConnection.setParam(QLatin1String(TGlobal_Library::kDefaultCompanyParam), QStringLiteral("1"));
    db.library->DBXConnection.open();
    findBusyDay(db);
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

// Keeps each benchmark's mean wall and CPU time per iteration for the goal check after the run.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    GoalReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    struct Times {
        double wallMs = 0;
        double cpuMs = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double iterations = static_cast<double>(run.iterations);
            times[run.run_name.function_name] = {run.real_accumulated_time * 1e3 / iterations,
                                                 run.cpu_accumulated_time * 1e3 / iterations};
        }
    }
    std::map<std::string, Times> times;
};

struct Step {
    const char* name;
    void (*run)(r01::R01ReportData& data, const r01::R01RunParameters& day);
};

const Step kSteps[] = {
    {"receiving_v8_mode0", [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openReceiving({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 0});
     }},
    {"receiving_v8_mode1", [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openReceiving({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 1});
     }},
    {"receiving_v6_mode0", [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openReceiving({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 0});
     }},
    {"receiving_v6_mode1", [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openReceiving({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 1});
     }},
    {"scratch_list_refill", [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.refillScratchList({p.ID_LINHA_PRODUCAO, p.DATA_ABATE, 1});
     }},
    {"legends", [](r01::R01ReportData& d, const r01::R01RunParameters& p) {
         d.openLegends(p.ID_LINHA_PRODUCAO, p.DATA_ABATE);
     }},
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

        hostdb::registerDriver();
        QTemporaryDir folder;
        std::vector<Database> databases;
        const std::pair<const char*, double> scales[] = {{"x1", 1.0}, {"x10", 10.0}};
        for (const auto& [label, scale] : scales) {
            r01::DeploymentSettings settings;
            if (settings1.isEmpty()) {
                const QString sub = folder.filePath(QString::fromLatin1(label));
                QDir().mkpath(sub);
                settings = generate(sub, scale);
            } else {
                settings = r01::DeploymentSettings::fromFile(scale == 1.0 ? settings1 : settings10);
                if (!settings.problem().isEmpty())
                    throw std::runtime_error(settings.problem().toStdString());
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
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(1.0);
            }
        }

        std::vector<char*> benchmarkArguments{argv[0]};
        std::vector<QByteArray> kept;
        for (qsizetype i = 1; i < arguments.size(); ++i)
            kept.push_back(arguments.at(i).toLocal8Bit());
        for (QByteArray& argument : kept)
            benchmarkArguments.push_back(argument.data());
        int benchmarkArgc = static_cast<int>(benchmarkArguments.size());
        benchmark::Initialize(&benchmarkArgc, benchmarkArguments.data());
        GoalReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        // Judged on CPU time: every step runs on this thread, and other work on the machine
        // stretches the wall time, which is shown beside it.
        bool met = true;
        printLine(QStringLiteral("\nstep                  x1 wall/cpu (ms)   x10 wall/cpu (ms)  x10/x1 cpu   goal"));
        for (const Step& step : kSteps) {
            const auto one = reporter.times.find(benchmarkName(databases[0], step));
            const auto ten = reporter.times.find(benchmarkName(databases[1], step));
            if (one == reporter.times.end() || ten == reporter.times.end())
                continue;
            const double ratio = ten->second.cpuMs / one->second.cpuMs;
            const bool ok = one->second.cpuMs < kGoalMs && ratio <= kGoalRatio;
            met = met && ok;
            printLine(QStringLiteral("%1 %2 /%3 %4 /%5 %6  %7")
                          .arg(QLatin1String(step.name), -20)
                          .arg(one->second.wallMs, 8, 'f', 1)
                          .arg(one->second.cpuMs, 6, 'f', 1)
                          .arg(ten->second.wallMs, 10, 'f', 1)
                          .arg(ten->second.cpuMs, 6, 'f', 1)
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
