#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen: screen-sized, placed by its bottom-left corner and turned and scaled about its
// centre, so it can be shaken or zoomed like any node.
class Scene : public Node {
public:
    bool init() override;
};

// A screen-sized node placed by its bottom-left corner that scales about its centre.
class Layer : public Node {
public:
    bool init() override;
};

// A layer filled with one colour (drawn as an untextured quad); its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    bool init() override;
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);

    void setBlendMode(BlendMode blend) { mBlend = blend; }
    BlendMode blendMode() const { return mBlend; }
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    BlendMode mBlend = BlendMode::Normal;
};

}  // namespace engine
