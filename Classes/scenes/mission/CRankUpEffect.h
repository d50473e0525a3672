#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"

// A celebration of a new fan rank: the ribbon swells at the centre of the screen, holds, shrinks and, after a
// pause, hands back; nothing beneath takes a touch meanwhile. Balloons may rise from below as well.
class CRankUpEffect : public engine::Node {
public:
    static constexpr float kGrowSeconds = 0.5f, kHoldSeconds = 2.5f, kShrinkSeconds = 0.5f, kPauseSeconds = 2.0f;
    static constexpr float kBurstGap = 0.4f;

    bool init() override;
    // The effect removes itself after the callback.
    void show(std::function<void()> callback);
    void showBalloons();
};

// Five balloons that rise from one point off the bottom edge in a fan, swaying as they go, and vanish above.
class CRankUpBalloons : public engine::Node {
public:
    static constexpr unsigned kBalloons = 5;
    static constexpr unsigned kPictures = 3;

    void show(glm::vec2 position);
};
