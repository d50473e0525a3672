// The stall in a fever: the chef's cut-in, then a buyer every 0.27 s for as long as a top-level chef's fever lasts,
// with six dishes on the table that never sell out. Reports what a frame costs (bench::FrameCosts), from the cut-in
// to the fever's end.
#include <benchmark/benchmark.h>

#include "Classes/database/CDatabase.h"
#include "Classes/database/CStoryData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "engine/scene/Director.h"
#include "tools/bench/SceneBench.h"

namespace {

constexpr unsigned kSlots = 6;
constexpr unsigned kFirstBread = 101;
constexpr unsigned kStock = 9999;
constexpr unsigned kTopLevel = 50;
constexpr int kMostFrames = 60 * 30;

void setTheTable() {
    for (unsigned tutorial = 1; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
        SaveUser()->setTutorialFinished(tutorial, true);
    SaveUser()->setNotifyConfirmed(true);
    SaveTown()->setArrivedFlag(true);
    for (const CStoryData& story : DatabaseStory()->getAllData()) SaveStory()->setPlayed(story.getID(), true);
    SaveShop()->setDishMax(kSlots);
    for (unsigned slot = 0; slot < kSlots; ++slot) {
        SaveFood()->setState(kFirstBread + slot, CSavedataFood::Unit::Developed);
        SaveShop()->setFoodSet(slot, {kFirstBread + slot, 1, kStock, 0});
    }
    SaveChef()->setLevel(SaveShop()->getChef(), kTopLevel);
}

void ShopInFever(benchmark::State& state) {
    bench::Game game("shop");
    if (!game.start(state)) return;
    setTheTable();
    if (!game.play(state, {"wait 0.5", "debug shop", "wait 2"})) return;
    auto* shop = dynamic_cast<CShopScene*>(engine::Director::instance().runningScene());
    if (!shop) {
        state.SkipWithError("the stall did not open");
        return;
    }
    const unsigned chef = SaveShop()->getChef();
    bench::FrameCosts costs(game.driver());
    int frames = 0;
    for (auto _ : state) {
        shop->startSkill(false);
        while (frames < kMostFrames && (frames < 60 || SaveChef()->isSkillEffecting(chef))) {
            costs.run(1);
            ++frames;
        }
    }
    costs.report(state, "shop-in-fever");
    state.counters["fever_seconds"] = frames * drive::Driver::kStep;
}

}  // namespace

BENCHMARK(ShopInFever)->Iterations(1)->Unit(benchmark::kMillisecond);
