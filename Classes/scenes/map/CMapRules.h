#pragma once

#include <glm/glm.hpp>

#include <utility>
#include <vector>

class CSavedataUtility;

// The world map's measures, apart from any node: the map picture covers four screens by three at scale 1, its
// lower-left corner is its position on the screen, and it may never show anything beyond its edges.
struct CMapGeometry {
    static constexpr float kScreensWide = 4;
    static constexpr float kScreensHigh = 3;
    static constexpr float kSmallestScale = 1.0f / 3.0f;
    static constexpr float kLargestScale = 1;
    static constexpr float kOpeningScale = 0.75f;
    static constexpr float kPinchPerScale = 400;
    static constexpr float kFocusHeightShare = 0.7f;

    glm::vec2 screen{640, 1136};

    glm::vec2 minOffset(float scale) const;
    glm::vec2 maxOffset() const { return {0, 0}; }
    glm::vec2 clamp(glm::vec2 position, float scale) const;
    // Where the map stands within its range, 0 to 1 on each axis; an axis without range (the map exactly one
    // screen high at the smallest scale) is at its middle, 0.5.
    glm::vec2 rate(glm::vec2 position, float scale) const;
    // The position of a rate; an axis without range stays at 0.
    glm::vec2 positionForRate(glm::vec2 rate, float scale) const;
    // The position that shows a point of the map at the middle of the screen, a little below the centre.
    glm::vec2 focus(glm::vec2 mapPoint, float scale) const;

    static float clampScale(float scale);
    // Seconds of the wagon's travel between two bases: 0.002 s a map unit, at least 3 s.
    static float travelSeconds(glm::vec2 from, glm::vec2 to);
    // A fling slows by 1 - 2 dt each frame and stops below one point a frame.
    static glm::vec2 decay(glm::vec2 velocity, float dt);
};

// The height for the middle of a panel that tells of something on the screen spanning `low` to `high`, so that
// the panel leaves it in sight: in the middle of the larger free part above or below it, the panel kept on the
// screen. Where neither part is large enough the panel keeps to the screen's edge on the larger side.
float PanelHeightBeside(float low, float high, float panelHeight, float screenHeight);

// The base that a tap at a map point chooses: the first visible base (in the map's order) whose place lies within
// about 95 map units of it; -1 when none does.
int MapHitTest(const std::vector<std::pair<int, glm::vec2>>& visibleBases, glm::vec2 mapPoint);

// After a lost fan battle, the base the mascot suggests going to first: the visible base below its top rank whose
// rival is the weakest at its current rank. 0 when the advice is not due or names nothing worth saying: the
// current town, the world-tree square or the town of the last battle.
unsigned MapAdviceTown(const CSavedataUtility& rules);
