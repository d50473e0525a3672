/*
 * Computes where the map may stand, how it scales and slows, which base a tap hits and which base
 * to advise, without touching any node. Positions are those of the map's lower-left corner on the
 * screen, so they run from a negative minimum up to 0. The geometry works from its arguments and
 * the screen size alone, while the advice reads the save data and the town table.
 */
#include "Classes/scenes/map/CMapRules.h"

#include <algorithm>
#include <cmath>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"

namespace {
constexpr float kTravelSecondsPerUnit = 0.002f;
constexpr float kShortestTravel = 3;
constexpr float kDecayPerSecond = 2;
constexpr float kSlowestFling = 1;
constexpr float kHitDistanceSquared = 9000;
constexpr unsigned kAdviceTutorial = 23;
constexpr unsigned kAdviceWaitPercentage = 19;
constexpr unsigned kAdviceWaitSeconds = 14400;
}  // namespace

// At scale 1 on a 640 by 1136 screen this gives (-1920, -2272); at 0.75 it gives (-1280, -1420).
glm::vec2 CMapGeometry::minOffset(float scale) const {
    return {-(kScreensWide * screen.x * scale - screen.x), -(kScreensHigh * screen.y * scale - screen.y)};
}

// std::clamp needs its lower bound not to exceed the upper one, hence the test on each axis.
glm::vec2 CMapGeometry::clamp(glm::vec2 position, float scale) const {
    const glm::vec2 low = minOffset(scale);
    const glm::vec2 high = maxOffset();
    // With the map smaller than the screen on an axis the range is upside down; the corner stays at 0.
    return {low.x < high.x ? std::clamp(position.x, low.x, high.x) : high.x,
            low.y < high.y ? std::clamp(position.y, low.y, high.y) : high.y};
}

// The lower-left corner of the map gives 0 and the far edge 1. At scale 0.75 an x of -320 in a
// range of 1280 gives 0.25, and positionForRate turns that back into -320.
glm::vec2 CMapGeometry::rate(glm::vec2 position, float scale) const {
    const glm::vec2 range = maxOffset() - minOffset(scale);
    const glm::vec2 from = maxOffset() - position;
    return {range.x > 0 ? from.x / range.x : 0.5f, range.y > 0 ? from.y / range.y : 0.5f};
}

glm::vec2 CMapGeometry::positionForRate(glm::vec2 rate, float scale) const {
    const glm::vec2 low = minOffset(scale);
    const glm::vec2 range = maxOffset() - low;
    return {range.x > 0 ? low.x + range.x * (1 - rate.x) : 0, range.y > 0 ? low.y + range.y * (1 - rate.y) : 0};
}

// The result is not clamped: map point (0, 0) gives (320, 397.6), beyond the highest allowed
// offset of 0. Pass it through clamp to keep the map's edges off the screen.
glm::vec2 CMapGeometry::focus(glm::vec2 mapPoint, float scale) const {
    return {-mapPoint.x * scale + screen.x / 2, -mapPoint.y * scale + kFocusHeightShare * screen.y / 2};
}

float PanelHeightBeside(float low, float high, float panelHeight, float screenHeight) {
    const float below = std::max(low, 0.0f);
    const float above = std::max(screenHeight - high, 0.0f);
    const float half = panelHeight / 2;
    // Both limits meet at half the screen when the panel is taller than the screen, which centres
    // it and keeps the clamp's bounds in order.
    const float lowest = std::min(half, screenHeight / 2);
    const float highest = std::max(screenHeight - half, screenHeight / 2);
    // A span of 300 to 500 on a screen of 1136 leaves 300 below and 636 above, so the middle is
    // 1136 - 318 = 818. Equal parts choose the one below.
    const float middle = above > below ? screenHeight - above / 2 : below / 2;
    return std::clamp(middle, lowest, highest);
}

float CMapGeometry::clampScale(float scale) { return std::clamp(scale, kSmallestScale, kLargestScale); }

float CMapGeometry::travelSeconds(glm::vec2 from, glm::vec2 to) {
    // The minimum holds up to 1500 units; 2000 units take 4 s.
    return std::max(kTravelSecondsPerUnit * glm::length(to - from), kShortestTravel);
}

glm::vec2 CMapGeometry::decay(glm::vec2 velocity, float dt) {
    // A frame longer than half a second stops the fling, where the plain formula would turn it
    // backwards.
    const float factor = kDecayPerSecond * dt > 1 ? 0 : 1 - kDecayPerSecond * dt;
    glm::vec2 slowed = velocity * factor;
    if (std::abs(slowed.x) < kSlowestFling) slowed.x = 0;
    if (std::abs(slowed.y) < kSlowestFling) slowed.y = 0;
    return slowed;
}

int MapHitTest(const std::vector<std::pair<int, glm::vec2>>& visibleBases, glm::vec2 mapPoint) {
    for (const auto& [id, place] : visibleBases) {
        const glm::vec2 apart = place - mapPoint;
        // Compares squares to spare the root. The first match wins even if a later base is nearer,
        // and an offset of (90, 30) gives exactly 9000, which misses.
        if (glm::dot(apart, apart) < kHitDistanceSquared) return id;
    }
    return -1;
}

unsigned MapAdviceTown(const CSavedataUtility& rules) {
    if (!rules.getUser()->getTutorialFinished(kAdviceTutorial) || !rules.getUser()->getTownAdviceFlag()) return 0;
    // Up to 19 percent no wait is asked; from 20 percent the time has to reach 14400.
    const unsigned wait = rules.getTotalFanPercentage() > kAdviceWaitPercentage ? kAdviceWaitSeconds : 0;
    if (rules.getTime()->getBattleLoseTime() < wait) return 0;
    unsigned picked = 0;
    unsigned weakest = 0;
    for (const CTownData& town : DatabaseTown()->getAllData()) {
        const unsigned rank = rules.getTown()->getFanRank(town.getID());
        if (rank >= town.getFanRankMax() || !rules.isTownVisible(town.getID())) continue;
        const unsigned goal = town.getGomanSalesWithFanRank(rank);
        // While `picked` is 0 nothing has been chosen, so the first candidate is taken whatever
        // its goal. On equal goals the earlier town stays.
        if (picked == 0 || goal < weakest) {
            picked = town.getID();
            weakest = goal;
        }
    }
    // These tests come after the choice, so a ruled-out town ends the advice and the next weakest
    // is not tried.
    if (picked == 0 || picked == rules.getUser()->getTown() || picked == rules.getUser()->getLastBattleTown()) return 0;
    if (DatabaseTown()->getDataWithID(picked).getCategory() == ShopCategoryNone) return 0;
    return picked;
}
