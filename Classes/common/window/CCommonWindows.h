#pragma once

#include <functional>

// Puts the common windows in place at start-up, before any layout is read: the game's layout loaders, the
// achievement banners, and the tutorials the save data's rules ask for, heard over the listener already
// installed, which still hears everything else.
void InstallCommonWindows();

// Plays the event script of a tutorial and then runs `then`; the event player installs it. Until one is
// installed a tutorial goes straight to its messages.
using TutorialScriptPlayer = std::function<void(unsigned event, std::function<void()> then)>;
void SetTutorialScriptPlayer(TutorialScriptPlayer player);

// A tutorial: its script when it has one, then its messages in a message window whose close runs `done`; without
// messages `done` runs at once.
void ShowTutorial(unsigned tutorial, std::function<void()> done);
void ShowTutorialMessage(unsigned tutorial, std::function<void()> done);
