#pragma once

// What the stretches of the road share: the scenes they meet, how long a screen is watched, and finding nodes of
// the game's classes on it.

#include "engine/scene/Node.h"

namespace drive::road {

// A screen is checked a second apart, and given up on after this many checks.
constexpr float kCheckSeconds = 1;
constexpr int kMostChecks = 120;
constexpr const char* kHome = "CHomeScene";
constexpr const char* kStory = "CStoryScene";
constexpr const char* kShop = "CShopScene";

template <class T>
T* findVisible(engine::Node& node) {
    if (!node.isVisible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (auto& child : node.children())
        if (auto* found = findVisible<T>(*child)) return found;
    return nullptr;
}

template <class T, class Visit>
void forEachVisible(engine::Node& node, const Visit& visit) {
    if (!node.isVisible()) return;
    if (auto* found = dynamic_cast<T*>(&node)) visit(*found);
    for (auto& child : node.children()) forEachVisible<T>(*child, visit);
}

}  // namespace drive::road
