/*
 * Claims each touch that begins and swallows it, which CBaseScene::blockTouch uses to hold input
 * back.
 */
#include "Classes/scenes/CTouchBlocker.h"

#include "engine/input/EventDispatcher.h"

bool CTouchBlocker::init() {
    if (!Node::init()) return false;
    auto* listener = engine::create<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->began = [](const engine::Touch&) { return true; };
    addListener(listener);
    return true;
}
