// Tour stops of the outings.
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/picnic/CPicnicScene.h"
#include "Classes/scenes/picnic/CPicnicWindow.h"
#include "engine/scene/Director.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {
// Opens the list of outings with a chosen amount of time left, or an outing itself with a fixed
// partner. Both helpers start from the home square and return an empty string on success.
constexpr unsigned kPartner = 8;
constexpr unsigned kOutingSeconds = 3600;

std::string openList(Driver& driver, unsigned picnicSeconds) {
    if (auto error = openScene(driver, "home"); !error.empty()) return error;
    // Written before the window is created, so the list finds this time from the start.
    SaveTime()->setPicnicTime(picnicSeconds);
    return showWindow(engine::create<CPicnicWindow>());
}

std::string openOuting(Driver& driver, bool treasure) {
    if (auto error = openScene(driver, "home"); !error.empty()) return error;
    auto* outing = CPicnicScene::create();
    if (!outing) return "the outing could not open";
    // The partner is set before the director takes the scene over.
    outing->setup(DatabaseCharacter()->getDataWithID(kPartner));
    if (!engine::Director::instance().replaceScene(outing)) return "the outing could not open";
    if (treasure) {
        // The outing runs for a second before its lot characters are called out, so they appear in
        // a scene already under way.
        driver.wait(1.0f);
        outing->layer()->popLotCharacters();
    }
    return {};
}
}  // namespace

void addOutingStops(Stops& stops) {
    // 2 × 3600 + 1234 = 8434 seconds: time for two outings and a remainder. The next stop keeps
    // only the remainder, 1234, which is less than the 3600 of one outing.
    stops.add("outing-list", [](Driver& driver) { return openList(driver, 2 * kOutingSeconds + 1234); });
    stops.add("outing-list-used-up", [](Driver& driver) { return openList(driver, 1234); });
    stops.add(
        "outing-walk", [](Driver& driver) { return openOuting(driver, false); }, 2.5f);
    stops.add(
        "outing-treasure", [](Driver& driver) { return openOuting(driver, true); }, 4.0f);
}

}  // namespace drive::tour
