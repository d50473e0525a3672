#pragma once

#include "engine/scene/Node.h"

// Swallows every touch while it is in the scene, so that nothing below it hears one.
class CTouchBlocker : public engine::Node {
public:
    bool init() override;
};
