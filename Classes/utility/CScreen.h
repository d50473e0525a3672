#pragma once

#include "engine/scene/Director.h"

// The screen's measures in design units, as the director reports them (the design resolution is shown
// whole on any window).
inline float ScreenWidth() { return engine::Director::instance().designSize().x; }
inline float ScreenHeight() { return engine::Director::instance().designSize().y; }
inline float ScreenWidthHalf() { return ScreenWidth() * 0.5f; }
inline float ScreenHeightHalf() { return ScreenHeight() * 0.5f; }

// The extra height of the design over the 640 x 960 layout that some panels were drawn for.
constexpr float kLayoutHeightDifference = 176.0f;
inline float ScreenHeightDifference() { return kLayoutHeightDifference; }

// The height kept free at the top of the screen by notices.
constexpr float kNoticeOffset = 100.0f;
inline float AdOffset() { return kNoticeOffset; }
