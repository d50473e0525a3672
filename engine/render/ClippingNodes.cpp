/*
 * Restricts where child nodes are drawn, either by a clip rectangle or by a stencil mask drawn
 * from another node. Each visit() brackets Node::visit() with matching push and pop calls on the
 * renderer, which must stay balanced on every path. The stencil is not a child, so ClippingNode
 * passes the scene events on to it itself.
 */
#include "engine/render/ClippingNodes.h"

namespace engine {

namespace {
// Below zero, the mask keeps every covered pixel, transparent ones included.
constexpr float kCoverEverything = -1;
}  // namespace

bool ClippingRectangleNode::init(const Rect& region) {
    mRegion = region;
    return true;
}

void ClippingRectangleNode::visit(Renderer& renderer, const Transform& parentTransform) {
    if (!isVisible() || isCovered()) return;
    if (!mEnabled) return Node::visit(renderer, parentTransform);
    renderer.pushClipRect(mRegion);
    Node::visit(renderer, parentTransform);
    renderer.popClipRect();
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // The old stencil exits before the assignment, which may release the last reference to it.
    if (mStencil && isRunning()) mStencil->onExit();
    mStencil = stencil;
    if (mStencil && isRunning()) mStencil->onEnter();
}

void ClippingNode::visit(Renderer& renderer, const Transform& parentTransform) {
    if (!isVisible() || isCovered()) return;
    if (!mStencil) return Node::visit(renderer, parentTransform);
    renderer.beginStencilMask(mAlphaThreshold >= 1 ? kCoverEverything : mAlphaThreshold);
    // The stencil takes this node's transform as its parent's, so it moves along with the node.
    mStencil->visit(renderer, parentTransform * nodeToParentTransform());
    renderer.endStencilMask(mInverted);
    Node::visit(renderer, parentTransform);
    renderer.popStencil();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (mStencil) mStencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (mStencil) mStencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    Node::onExitTransitionDidStart();
    if (mStencil) mStencil->onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (mStencil) mStencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (mStencil) mStencil->cleanup();
}

}  // namespace engine
