// Tour stops of the title and the story scenes.
#include "Classes/scenes/congrats/CCongratsScene.h"
#include "Classes/scenes/congrats/COmakeScene.h"
#include "Classes/scenes/congrats/CReplayScene.h"
#include "Classes/scenes/story/CReplayWindow.h"
#include "Classes/scenes/story/CStoryListWindow.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/scene/Director.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {
std::string enter(engine::Scene* scene) {
    if (!scene) return "no scene";
    if (!engine::Director::instance().replaceScene(scene)) return "the scene did not start";
    return {};
}
}  // namespace

void addStoryStops(Stops& stops) {
    stops.add(
        "title",
        [](Driver&) -> std::string {
            useProgress(Progress::MidGame);
            return enter(engine::create<CTitleScene>());
        },
        4.0f);
    for (unsigned partner : {2u, 7u}) {
        stops.add(
            "story-congrats-" + std::to_string(partner),
            [partner](Driver&) -> std::string {
                useProgress(Progress::Late);
                auto* congrats = CCongratsScene::create();
                if (congrats) congrats->setup(partner);
                return enter(congrats);
            },
            2.5f);
    }
    stops.add(
        "story-cast",
        [](Driver&) -> std::string {
            useProgress(Progress::Late);
            return enter(CReplayScene::create());
        },
        1.5f);
    stops.add("story-list", [](Driver& driver) -> std::string {
        if (auto problem = openScene(driver, "home", Progress::Late); !problem.empty()) return problem;
        auto* list = engine::create<CStoryListWindow>();
        if (list) list->setup();
        return showWindow(list);
    });
    stops.add("story-replay-window", [](Driver& driver) -> std::string {
        if (auto problem = openScene(driver, "home", Progress::Late); !problem.empty()) return problem;
        return showWindow(engine::create<CReplayWindow>());
    });
    stops.add("story-next-rank", [](Driver& driver) -> std::string {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* window = engine::create<CNextMissionWindow>();
        if (window) window->setup(3);
        return showWindow(window);
    });
    stops.add(
        "story-bonus", [](Driver&) -> std::string { return enter(COmakeScene::create()); }, 1.0f);
}

}  // namespace drive::tour
