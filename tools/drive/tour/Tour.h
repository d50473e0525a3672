#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/drive/tour/Progress.h"

class CWindowBase;

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace drive {

class Driver;

namespace tour {

// One picture of the tour: how to bring the game to it, and how long to let it settle before the shot.
struct Stop {
    std::string name;  // the picture's file name without ".png", e.g. "shop-fever"
    // Answers an error text, empty on success. It starts from whatever the stop before left running.
    std::function<std::string(Driver&)> open;
    float settle = 1.0f;
};

class Stops {
public:
    void add(std::string name, std::function<std::string(Driver&)> open, float settle = 1.0f) {
        mStops.push_back({std::move(name), std::move(open), settle});
    }
    const std::vector<Stop>& all() const { return mStops; }

private:
    std::vector<Stop> mStops;
};

// The ways in that the areas share. Each answers an error text, empty on success.
// Writes the save data for `progress` over whatever is stored (the running scene is left as it is).
void useProgress(Progress progress);
// A scene of the driver's `debug` command ("home", "shop", ...) after useProgress(progress).
std::string openScene(Driver& driver, std::string_view name, Progress progress = Progress::MidGame);
// Shows a window on the running scene's status bar (or the scene), as its openers do; `window` may be null
// (a window whose layout failed), which is an error.
std::string showWindow(CWindowBase* window);
// The running scene, or null.
engine::Scene* runningScene();
// The square of town `town` by day or by night, scrolled so that screen `screen` (0 the left end, 4 the right)
// fills the view; the town is reached and the player stands in it, the rest of the save is left as it is.
std::string openSquare(Driver& driver, unsigned town, bool night, float screen);

// Each area of the game lists its stops in its own file.
void addFrameStops(Stops& stops);
void addStoryStops(Stops& stops);
void addCockpitStops(Stops& stops);
void addHomeStops(Stops& stops);
void addShopStops(Stops& stops);
void addDevelopmentStops(Stops& stops);
void addChefStops(Stops& stops);
void addStoreStops(Stops& stops);
void addMissionStops(Stops& stops);
void addBattleStops(Stops& stops);
void addMapStops(Stops& stops);
void addOutingStops(Stops& stops);
void addDebugStops(Stops& stops);

// Every stop of every area, in the order a player meets them.
Stops allStops();

// Takes the pictures of the stops named in `only` (all when empty) into `folder`, numbered in tour order, then
// contact sheets of them; answers the exit status: non-zero when a stop failed or anything was missing.
int run(Driver& driver, const std::string& folder, const std::vector<std::string>& only, std::ostream& output,
        std::ostream& errors);

}  // namespace tour
}  // namespace drive
