#pragma once

#include <functional>

#include "engine/scene/Node.h"

// The name board of a town reached for the first time: it slides in with the catch phrase and the name, stays a
// while and slides out, holding back every touch meanwhile.
class CFirstArrivalEffect : public engine::Node {
public:
    static constexpr float kSlide = 30;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kStaySeconds = 2;
    static constexpr float kTailSeconds = 0.8f;
    static constexpr const char* kFont = "AokaneStd-EB.otf";

    static CFirstArrivalEffect* create() { return engine::create<CFirstArrivalEffect>(); }
    bool init() override { return true; }
    void setup(unsigned town);
    void show(std::function<void()> callback);
};
