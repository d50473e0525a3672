#pragma once

// The screen's measures in design units. The design resolution is fixed at 640 x 1136 and shown
// whole on any window, so the measures are those of the design.
constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 1136.0f;
// The height of the design over the 640 x 960 layout that some panels were drawn for.
constexpr float kLayoutHeightDifference = 176.0f;
// The height kept free at the top of the screen by notices.
constexpr float kNoticeOffset = 100.0f;

inline float ScreenWidth() { return kDesignWidth; }
inline float ScreenHeight() { return kDesignHeight; }
inline float ScreenWidthHalf() { return ScreenWidth() * 0.5f; }
inline float ScreenHeightHalf() { return ScreenHeight() * 0.5f; }
inline float ScreenHeightDifference() { return kLayoutHeightDifference; }
inline float AdOffset() { return kNoticeOffset; }
