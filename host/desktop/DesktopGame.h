#pragma once

#include <functional>

namespace host {

// The game as the desktop program runs it: the saves in the user's data folder (one game at a time), one window,
// sound when there is a device, and frames until the window closes. `afterFrame`, when given, hears of every frame
// drawn and closes the game, as closing the window does, by answering false. The program's exit status: 0, or 1
// when the game cannot start.
int runDesktopGame(const std::function<bool()>& afterFrame = nullptr);

}  // namespace host
