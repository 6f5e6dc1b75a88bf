#include "hostdb/translator/Translator.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

QString statement(const char* fileName)
{
    QFile file(QStringLiteral(R01_TRANSLATOR_FIXTURES "/") + QString::fromLatin1(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    return QString::fromUtf8(file.readAll());
}

// The version 8 receiving query: seven nested levels, a UNION ALL, (+) joins, window functions.
void translateReceivingQuery(benchmark::State& state)
{
    const QString text = statement("receiving_v8.sql");
    for (auto _ : state)
        benchmark::DoNotOptimize(hostdb::translateUncached(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(translateReceivingQuery)->Unit(benchmark::kMicrosecond);

void translateCached(benchmark::State& state)
{
    const QString text = statement("receiving_v8.sql");
    for (auto _ : state)
        benchmark::DoNotOptimize(hostdb::translate(text));
}
BENCHMARK(translateCached)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
