// Start-up cost of the master data: every table and script parsed into its store.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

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

// Script texts of the full size, 73 texts of 16,784 rows in all, with messages as long as the
// written ones, for as long as the scripts are still being written.
constexpr int kScriptTexts = 73;
constexpr int kScriptRows = 16784;

std::vector<std::string> fullSizeScripts() {
    std::vector<std::string> texts;
    for (int text = 0; text < kScriptTexts; ++text) {
        std::string script =
            "event_list,,,,,,,,<EOL>,,,,,,,,<EOL>ID,No.,制御,,パラメータ1,パラメータ2,パラメータ3,パラメータ4,<EOL>";
        for (int row = 0; row < kScriptRows / kScriptTexts; ++row) {
            script += fmt::format(
                ",{},メッセージ表示,13,ユーカリ,右,喜,今日もいっぱい売りましょうね〜♪<br>よろしくお願いします！,<EOL>",
                100 + text);
        }
        texts.push_back(std::move(script));
    }
    return texts;
}

void BM_ParseFullSizeScripts(benchmark::State& state) {
    const auto texts = fullSizeScripts();
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    for (auto _ : state) {
        CDatabaseEvent events(views);
        benchmark::DoNotOptimize(events.getDataWithNo(100).size());
    }
}
BENCHMARK(BM_ParseFullSizeScripts)->Unit(benchmark::kMillisecond);

}  // namespace
