// Start-up cost of the master data: every table and script parsed into its store.
#include <benchmark/benchmark.h>

#include "Classes/database/CDatabase.h"

namespace {

// The shipped tables and scripts, as the first Database() call parses them.
void BM_ParseMasterData(benchmark::State& state) {
    for (auto _ : state) {
        CDatabase database;
        benchmark::DoNotOptimize(database.getFood()->getNumData());
    }
}
BENCHMARK(BM_ParseMasterData)->Unit(benchmark::kMillisecond);

}  // namespace
