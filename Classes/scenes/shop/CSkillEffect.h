#pragma once

#include <functional>

#include "engine/scene/Node.h"

// The fever's cut-in over the whole screen: a band grows open, the chef slides in with her skill line in a
// balloon, slides out, and the band closes. It swallows every touch while it exists and removes itself at the end.
class CSkillEffect : public engine::Node {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kSlideDistance = 150;
    static constexpr float kBalloonSeconds = 0.3f;
    static constexpr float kLetterStep = 0.07f;
    static constexpr float kReadSeconds = 0.5f;
    static constexpr float kLeaveSeconds = 0.4f;
    static constexpr float kLeaveDistance = 480;
    static constexpr float kCrowdSeconds = 1.5f;
    static constexpr float kCloseSeconds = 0.4f;
    static constexpr float kBandHeight = 560;

    bool init() override { return Node::init(); }
    void show(unsigned characterID, unsigned level, std::function<void()> then);
};
