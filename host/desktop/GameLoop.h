#pragma once

#include <functional>

namespace host {

class DesktopWindow;
class DesktopPlatform;
class LocalStore;

// Hands the window's input and life-cycle events to the game: touches, keys and the wheel to the input
// dispatch, minimising to the background handling, and closing (or SIGINT, SIGTERM) to the background
// handling, after cancelling an open purchase so that the save is written.
void connectWindow(DesktopWindow& window, LocalStore& store);

// What closing the game does, also without a window: the background handling (unless the window has run
// it already), and once more after cancelling an open purchase, which had it skipped, so that the save is
// written.
void closeGame(LocalStore& store, bool backgroundHandled);

// Runs frames until the window closes: the game's frame and drawing while on screen, sixty a second at most, and
// while minimised only the notifications that fall due. `afterFrame`, when given, hears of every frame drawn and
// closes the window, as the player does, by answering false.
void runFrames(DesktopWindow& window, DesktopPlatform& platform, const std::function<bool()>& afterFrame = nullptr);

}  // namespace host
