/*
 * Times the translation of one receiving statement through two entry points, translateUncached()
 * and translate(), reporting both in microseconds and a throughput only for the first.
 */
#include "hostdb/translator/Translator.h"
#include "reports/r01/R01ReceivingStatements.h"

#include <benchmark/benchmark.h>

namespace {

QString receivingQuery()
{
    return r01::R01ReceivingStatements::versao8().join(QLatin1Char('\n'));
}

// The version 8 receiving query: seven nested levels, a UNION ALL, (+) joins, window functions.
void translateReceivingQuery(benchmark::State& state)
{
    // Built before the loop, so that joining the lines is not part of the measured time.
    const QString text = receivingQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(hostdb::translateUncached(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(translateReceivingQuery)->Unit(benchmark::kMicrosecond);

void translateCached(benchmark::State& state)
{
    // The same text goes in on every iteration, so a first translation is averaged with all the
    // repeats.
    const QString text = receivingQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(hostdb::translate(text));
}
BENCHMARK(translateCached)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
