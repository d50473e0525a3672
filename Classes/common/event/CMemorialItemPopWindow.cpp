/*
 * Shows one picture in a window laid over the event. init() attaches the layer, and setup() then
 * swaps the icon and places the panel, so setup() needs an init() that succeeded.
 */
#include "Classes/common/event/CMemorialItemPopWindow.h"

#include "Classes/utility/CScreen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

bool CMemorialItemPopWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CMemorialItemPopWindowLayer>("CMemorialItemPopWindow", Beside::PassesThrough);
    return mLayer != nullptr;
}

void CMemorialItemPopWindow::setup(const std::string& frameName, Position position) {
    // An unknown frame name leaves the icon as it was.
    if (mLayer->mpIcon)
        if (auto* frame = engine::SpriteFrameCache::instance().frame(frameName)) mLayer->mpIcon->setDisplayFrame(frame);
    engine::Node* panel = mLayer->getPanel();
    if (!panel) return;
    // Left and right change x alone and keep the layout's height. On a screen 640 wide,
    // PositionRight puts x at 480.
    switch (position) {
        case PositionLeft:
            panel->setPositionX(kSideInset);
            break;
        case PositionRight:
            panel->setPositionX(ScreenWidth() - kSideInset);
            break;
        case PositionUpperLeft:
            panel->setPosition(kSideInset, ScreenHeight() - kUpperDrop);
            break;
        default:
            break;
    }
}
