#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Clips its children to a rectangle given in screen design units; the rectangle does not follow the node.
class ClippingRectangleNode : public Node {
public:
    bool init() override { return true; }
    bool init(const Rect& region);
    void setClippingRegion(const Rect& region) { mRegion = region; }
    const Rect& clippingRegion() const { return mRegion; }
    void setClippingEnabled(bool enabled) { mEnabled = enabled; }
    bool isClippingEnabled() const { return mEnabled; }

    void visit(Renderer& renderer, const Transform& parentTransform) override;

private:
    Rect mRegion;
    bool mEnabled = true;
};

// Shows its children only where the stencil node draws pixels whose alpha exceeds the threshold (or, inverted,
// only where it does not). The stencil is drawn in this node's space and is not shown itself. A threshold of 1
// or more counts every pixel the stencil covers.
class ClippingNode : public Node {
public:
    bool init() override { return true; }
    bool init(Node* stencil);
    void setStencil(Node* stencil);
    Node* stencil() const { return mStencil.get(); }
    void setAlphaThreshold(float threshold) { mAlphaThreshold = threshold; }
    float alphaThreshold() const { return mAlphaThreshold; }
    void setInverted(bool inverted) { mInverted = inverted; }
    bool isInverted() const { return mInverted; }

    void visit(Renderer& renderer, const Transform& parentTransform) override;
    // The stencil runs its actions like a child.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

private:
    Ref<Node> mStencil;
    float mAlphaThreshold = 1;
    bool mInverted = false;
};

}  // namespace engine
