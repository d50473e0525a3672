#pragma once

#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture: a loose file, a frame of an atlas, or a texture. Its content size is the frame's untrimmed size; a
// trimmed frame draws its pixels where they belong inside it, and margins of its picture that show nothing are not
// drawn. Giving it another file or frame resets its size and keeps scale, anchor and position. Flipping mirrors the
// picture only, not the children.
class Sprite : public Node {
public:
    Sprite();
    bool init() override { return true; }
    // Fail (create answers null) when the file or frame is absent.
    bool initWithFile(const std::string& fileName);
    bool initWithFrameName(const std::string& frameName);
    bool initWithFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);
    // Made and initialised; null when the file or frame is absent.
    static Sprite* createWithFile(const std::string& fileName);
    static Sprite* createWithFrameName(const std::string& frameName);
    static Sprite* createWithFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    // A loose picture as the texture, taking its size; a missing file leaves the sprite empty.
    void setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* texture() const;
    // False, and nothing changes, when the frame is absent.
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* spriteFrame() const { return mFrame.get(); }
    void setDisplayFrame(SpriteFrame* frame) override { setSpriteFrame(frame); }
    SpriteFrame* displayFrame() const override { return mFrame.get(); }

    void setFlippedX(bool flipped) { mFlippedX = flipped; }
    void setFlippedY(bool flipped) { mFlippedY = flipped; }
    bool isFlippedX() const { return mFlippedX; }
    bool isFlippedY() const { return mFlippedY; }
    void setBlendMode(BlendMode blend) { mBlend = blend; }
    BlendMode blendMode() const { return mBlend; }

    void draw(Renderer& renderer, const Transform& transform) override;

protected:
    // The quad's colour; letters of a label take their label's opacity into it.
    virtual Color4B drawColor() const { return displayedColor4B(); }

private:
    Ref<SpriteFrame> mFrame;
    bool mFlippedX = false, mFlippedY = false;
    BlendMode mBlend = BlendMode::Normal;
};

}  // namespace engine
