#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The pointing hand of the tutorials: it rests above a spot and taps it, over and over, until dismissed.
class CTutorialArrow : public engine::Node {
public:
    bool init() override;
    void showPointArrow(glm::vec2 point);
    // Fades the hand out and hides it.
    void dismiss();
    engine::Sprite* getHand() const { return mHand; }

private:
    engine::Sprite* mHand = nullptr;
};
