// Tour stops of the title and the story scenes.
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/scene/Director.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addStoryStops(Stops& stops) {
    stops.add(
        "title",
        [](Driver&) -> std::string {
            useProgress(Progress::MidGame);
            if (!engine::Director::instance().replaceScene(engine::create<CTitleScene>())) return "no title scene";
            return {};
        },
        4.0f);
}

}  // namespace drive::tour
