// Changes of scene on the main road, each with the fade the game gives it and every frame drawn: for each change,
// the longest frame from the tap (the new scene made and the change asked for, plus the first frame) until the fade
// has ended, as "<from>_to_<to>_ms", and the worst of them as "worst_ms". The first visit of each scene is measured,
// with its pictures still to load, after half a second on the scene before (the title: until its start button is
// up), all drawn as in the program. Then 200 more changes around the road, reporting the resident memory in megabytes
// at the title, at the start of the 200 and after 20 and 200 of them, and beside each the pixel memory of the
// loaded textures ("textures_..._mb"), which software GL keeps in main memory.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/battle/CBattleScene.h"
#include "Classes/scenes/development/CDevelopmentScene.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/map/CWorldMapScene.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "tools/bench/SceneBench.h"

namespace {

constexpr int kMostFrames = 60 * 30;
constexpr unsigned kFirstBread = 101;
constexpr int kLoopChanges = 200;
constexpr int kEarlyChanges = 20;
// The title's start button pops up in its first 0.6 s.
constexpr int kStartButtonFrames = 36;
// Half a second on each scene of the road before moving on.
constexpr int kLookFrames = 30;

enum class Way { Replace, Push, Pop };

struct Change {
    const char* name;
    Way way;
    std::function<engine::Scene*()> make;
};

engine::Scene* shop() {
    auto* scene = engine::create<CShopScene>();
    if (scene) scene->setup(ShopCategory(SaveShop()->getChef()));
    return scene;
}

engine::Scene* development() {
    auto* scene = CDevelopmentScene::create();
    if (scene) scene->setup(DatabaseFood()->getDataWithID(kFirstBread));
    return scene;
}

const Change kRoad[] = {
    {"title_to_home", Way::Replace, [] { return CHomeScene::create(); }},
    {"home_to_shop", Way::Replace, shop},
    {"shop_to_development", Way::Push, development},
    {"development_to_shop", Way::Pop, nullptr},
    {"shop_to_home", Way::Replace, [] { return CHomeScene::create(); }},
    {"home_to_map", Way::Replace, [] { return CWorldMapScene::create(); }},
    {"map_to_home", Way::Replace, [] { return CHomeScene::create(); }},
    {"home_to_battle", Way::Replace, [] { return CBattleScene::create(); }},
    {"battle_to_home", Way::Replace, [] { return CHomeScene::create(); }},
};

// Frames drawn and finished, as the program's swap of buffers finishes each: without that the software
// rasteriser lets drawing run behind, and the backlog would fall on the next frame measured.
void shownFrames(drive::Driver& driver, int count) {
    for (int frame = 0; frame < count; ++frame) {
        driver.drawnFrames(1);
        glFinish();
    }
}

bool settled() {
    auto& director = engine::Director::instance();
    return !director.isInTransition() && !director.isSceneChangePending();
}

// The longest frame of the change, in milliseconds; negative when the change was refused or never settled.
double change(drive::Driver& driver, const Change& step) {
    auto* from = CBaseScene::getCurrentScene();
    if (!from) return -1;
    double longest = 0;
    double first = bench::millisecondsOf([&] {
        if (step.way == Way::Pop) {
            from->popScene(CBaseScene::kDefaultFade);
            return;
        }
        engine::Scene* scene = step.make();
        if (step.way == Way::Push)
            from->pushScene(scene);
        else
            from->changeScene(scene);
    });
    for (int frame = 0; frame < kMostFrames; ++frame) {
        const double milliseconds = first + bench::millisecondsOf([&] {
                                        driver.drawnFrames(1);
                                        glFinish();
                                    });
        first = 0;
        longest = std::max(longest, milliseconds);
        if (frame > 0 && settled()) return longest;
    }
    return -1;
}

double textureMegabytes() { return double(engine::TextureCache::instance().pixelBytes()) / (1 << 20); }

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}

// To the title as the program shows it, every frame drawn, until its start button has come up and can be tapped.
bool toTitle(bench::Game& game, benchmark::State& state) {
    for (int frame = 0; frame < kMostFrames; ++frame) {
        if (dynamic_cast<CTitleScene*>(engine::Director::instance().runningScene()) && settled()) {
            shownFrames(game.driver(), kStartButtonFrames);
            return true;
        }
        shownFrames(game.driver(), 1);
    }
    state.SkipWithError("the title never came");
    return false;
}

void SceneChanges(benchmark::State& state) {
    bench::Game game("changes");
    if (!game.start(state) || !toTitle(game, state)) return;
    state.counters["rss_title_mb"] = residentMegabytes();
    state.counters["textures_title_mb"] = textureMegabytes();
    if (!game.play(state, {"progress mid"})) return;
    // As the program does: a fade stays dark while the incoming scene's pictures are decoded. The driver's other
    // benches step frames without waiting, so it is set here alone.
    engine::FadeTransition::waitForPictures(true);
    for (auto _ : state) {
        double worst = 0;
        for (const Change& step : kRoad) {
            const double milliseconds = change(game.driver(), step);
            if (milliseconds < 0) {
                state.SkipWithError((std::string(step.name) + ": the change did not end").c_str());
                return;
            }
            state.counters[std::string(step.name) + "_ms"] = milliseconds;
            worst = std::max(worst, milliseconds);
            shownFrames(game.driver(), kLookFrames);
        }
        state.counters["worst_ms"] = worst;

        // Around the road again and again, from the home square (where the road ends) and back to it.
        state.counters["rss_start_mb"] = residentMegabytes();
        state.counters["textures_start_mb"] = textureMegabytes();
        for (int done = 0; done < kLoopChanges;) {
            for (std::size_t index = 1; index < std::size(kRoad) && done < kLoopChanges; ++index, ++done) {
                if (change(game.driver(), kRoad[index]) < 0) {
                    state.SkipWithError((std::string(kRoad[index].name) + ": the change did not end").c_str());
                    return;
                }
                if (done + 1 == kEarlyChanges) {
                    state.counters["rss_after_20_mb"] = residentMegabytes();
                    state.counters["textures_after_20_mb"] = textureMegabytes();
                }
            }
            // The loop has to end where it began: on the square.
            if (!dynamic_cast<CHomeScene*>(engine::Director::instance().runningScene())) {
                const Change home{"to_home", Way::Replace, [] { return CHomeScene::create(); }};
                if (change(game.driver(), home) < 0) return;
                ++done;
            }
        }
        state.counters["rss_after_200_mb"] = residentMegabytes();
        engine::FadeTransition::waitForPictures(false);
        state.counters["textures_after_200_mb"] = textureMegabytes();
    }
}

}  // namespace

BENCHMARK(SceneChanges)->Iterations(1)->Unit(benchmark::kMillisecond);
