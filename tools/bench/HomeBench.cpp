// The home square at its busiest: the shop chef's skill sends a buyer every 0.4 s, every chef has a job and
// every one of the six decoration places is filled. Reports what a frame costs (bench::FrameCosts).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CJobData.h"
#include "Classes/database/CStoryData.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeLayer.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "Classes/scenes/home/CVisitor.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "tools/bench/SceneBench.h"

namespace {

constexpr unsigned kChefs = 6;
constexpr unsigned kJobsPerChef = 6;
constexpr unsigned kSlots = 6;
constexpr unsigned kFirstBread = 101;
constexpr unsigned kStock = 9999;
// The opening tutorials and the ones the square itself shows, so that no window covers it.
constexpr unsigned kTutorialsDone[] = {1, 15, 16, 17, 41, 44, 47};
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 1200;

void fillTheSquare() {
    SaveTown()->setArrivedFlag(true);
    for (unsigned tutorial : kTutorialsDone) SaveUser()->setTutorialFinished(tutorial, true);
    SaveUser()->setNotifyConfirmed(true);
    for (unsigned slot = 0; slot < kSlots; ++slot) SaveShop()->setFoodSet(slot, {kFirstBread + slot, 1, kStock, 0});
    SaveShop()->addDishMax(kSlots);
    for (unsigned chef = 1; chef <= kChefs; ++chef) {
        SaveChef()->setCurrentJob(chef, (chef - 1) * kJobsPerChef + 1);
        SaveChef()->setJobTime(chef, 99999);
    }
    SaveChef()->setSkillEffecting(SaveShop()->getChef(), true);
    SaveChef()->setSkillEffectCount(SaveShop()->getChef(), 0);
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        SaveEquipment()->setEnabled(slot, true);
        SaveTown()->setEquipment(slot, slot);
    }
    // No story waits to be shown over the square.
    for (const CStoryData& story : DatabaseStory()->getAllData()) SaveStory()->setPlayed(story.getID(), true);
}

// The job pictures are drawn elsewhere; until they come, each act of the six jobs gets four clear frames, so that
// the figures step through frames as they will.
void standInJobFrames() {
    auto& cache = engine::SpriteFrameCache::instance();
    auto* blank = cache.frame(CJobCharacter::kPlaceholder);
    if (!blank) return;
    for (unsigned chef = 1; chef <= kChefs; ++chef) {
        const CJobData job = DatabaseJob()->getDataWithID(SaveChef()->getCurrentJob(chef));
        const unsigned partner = DatabaseMainCharacter()->getDataWithID(chef).getPartnerNo();
        const bool joint = job.getJobType() == CJobData::JobTypeJoint;
        for (unsigned figure : {chef, partner})
            for (unsigned act = 1; act <= 2; ++act)
                for (unsigned frame = 0; frame < 4; ++frame)
                    cache.addFrame(fmt::format("chara{}/chara{}_{}_demo{}_act{}_{}.png", figure, figure,
                                               joint ? (figure == chef ? partner : chef) : 0, job.getNo(), act, frame),
                                   blank);
    }
}

void HomeSquareInFever(benchmark::State& state) {
    bench::Game game("home");
    if (!game.start(state)) return;
    fillTheSquare();
    if (!game.play(state, {"wait 0.5"})) return;
    engine::SpriteFrameCache::instance().addAtlas("uiAtlas");
    standInJobFrames();
    if (!game.play(state, {"debug home", "wait 1"})) return;
    auto& driver = game.driver();
    driver.frames(kWarmUpFrames);

    bench::FrameCosts costs(driver);
    for (auto _ : state) costs.run(kMeasuredFrames);
    costs.report(state, "home-square-in-fever");
    unsigned sold = 0;
    for (unsigned slot = 0; slot < kSlots; ++slot) sold += SaveShop()->getFoodSet(slot).sold;
    state.counters["sold"] = sold;
    auto* home = dynamic_cast<CHomeScene*>(engine::Director::instance().runningScene());
    state.counters["visitors"] = home ? double(home->getLayer()->getVisitorManager()->count()) : -1;
}

}  // namespace

BENCHMARK(HomeSquareInFever)->Iterations(1)->Unit(benchmark::kMillisecond);
