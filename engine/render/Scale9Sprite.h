#pragma once

#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture cut into nine parts so that it stretches to any size with corners kept: the corners keep their
// size, the edges stretch along their side and the centre both ways. The insets rectangle is the centre part in
// design units of the picture, from its top-left corner; an empty one cuts it into thirds. Changing the frame
// keeps the node's size. When the size is smaller than the corners, they shrink together.
class Scale9Sprite : public Node {
public:
    Scale9Sprite();
    bool init() override { return true; }
    bool initWithFile(const std::string& fileName, const Rect& insets = {});
    bool initWithFrameName(const std::string& frameName, const Rect& insets = {});
    bool initWithFrame(SpriteFrame* frame, const Rect& insets = {});

    // The first frame also sets the size; later ones keep it.
    void setSpriteFrame(SpriteFrame* frame, const Rect& insets = {});
    bool setSpriteFrame(const std::string& frameName, const Rect& insets = {});
    SpriteFrame* spriteFrame() const { return mFrame.get(); }
    void setInsets(const Rect& insets) { mInsets = insets; }
    const Rect& insets() const { return mInsets; }
    // The picture's own size in design units.
    glm::vec2 originalSize() const;
    // For a picture whose centre part is clear, such as a frame around the screen: the centre is then not drawn,
    // which would fill its whole area with nothing.
    void setHollow(bool hollow) { mHollow = hollow; }

    void draw(Renderer& renderer, const Transform& transform) override;

private:
    Ref<SpriteFrame> mFrame;
    Rect mInsets;
    bool mHollow = false;
};

}  // namespace engine
