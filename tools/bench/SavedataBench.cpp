// Save data: settling a long absence, and a forced save against the bare writes of the same bytes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CDate.h"
#include "Classes/utility/CRandom.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/FileWriter.h"
#include "engine/storage/UserDefaults.h"

namespace {

constexpr std::int64_t kStart = 1767000000;
constexpr std::int64_t kThirtyDays = std::int64_t{30} * 86400;

// A game in a folder of its own, with dishes out, chefs on jobs and decorations owned.
struct BenchGame {
    BenchGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendra-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::FileUtils::instance().setWritablePath(folder);
        engine::UserDefaults::instance().setFilePath(folder + "/user-defaults.dat");
        CDate::setNow(kStart);
        CRandom::initRand(1);
        rules = std::make_unique<CSavedataUtility>();
        rules->doLoad();
        rules->getUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
        rules->onTimeElapsed();
        const unsigned foods[] = {101, 102, 202, 603};
        rules->getShop()->setDishMax(4);
        for (unsigned slot = 0; slot < 4; ++slot) {
            rules->getFood()->setState(foods[slot], CSavedataFood::Unit::Developed);
            rules->getShop()->setFoodSet(slot, {foods[slot], 3, 30, 0});
        }
        for (unsigned id : rules->getEquipment()->getUnitIDs()) rules->getEquipment()->setEnabled(id, id % 2 == 0);
        for (unsigned chef = 1; chef <= 3; ++chef) rules->onJobSelected(chef, chef);
    }
    ~BenchGame() {
        rules.reset();
        CDate::useSystemClock();
        engine::FileWriter::instance().finish();
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    std::unique_ptr<CSavedataUtility> rules;
};

void SettleThirtyDaysOfAbsence(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game;
        game.rules->startAutoSell();
        CDate::setNow(kStart + kThirtyDays);
        state.ResumeTiming();
        game.rules->onTimeElapsed();
        game.rules->finishAutoSell();
        benchmark::DoNotOptimize(game.rules->getShop()->getVisitorCount());
    }
    state.SetLabel("at most 5 ms");
}
BENCHMARK(SettleThirtyDaysOfAbsence)->Unit(benchmark::kMillisecond);

void ForcedSave(benchmark::State& state) {
    BenchGame game;
    // The whole save, with the files that are written after the frame has gone on.
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.rules->doSave(true));
        benchmark::DoNotOptimize(game.rules->waitForFiles());
    }
    state.SetLabel("at most 3 times BareWritesOfTheSameBytes");
}
BENCHMARK(ForcedSave)->Unit(benchmark::kMillisecond);

// One durable write of every section's stored text as one file, and a plain write of each section.
void BareWritesOfTheSameBytes(benchmark::State& state) {
    BenchGame game;
    std::vector<std::pair<std::string, std::string>> files;
    std::string all;
    for (CSavedataBase* section : game.rules->getSections()) {
        files.emplace_back(game.folder + "/bare-" + section->getFilename(), section->makeStoredText());
        all += files.back().second;
    }
    for (auto _ : state) {
        engine::FileUtils::writeFileAtomically(game.folder + "/bare-all", all);
        for (const auto& [path, text] : files) {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
    }
}
BENCHMARK(BareWritesOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
