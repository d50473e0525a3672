#pragma once

#include <functional>
#include <string>

// What the save data and its rules tell the rest of the game: reports, achievements, messages and
// notifications. Every call does nothing by default, so the rules run without a screen or a network;
// the game installs a listener that reaches its windows and services at start-up.
class CSavedataListener {
public:
    virtual ~CSavedataListener() = default;

    // A stored copy of a section could not be read: "1" unreadable, "2" empty.
    virtual void reportLoadError(const std::string& code) {}
    // An analytics event with one argument ("時間巻き戻し").
    virtual void reportEvent(const std::string& action) {}
    // An analytics event with category, action, label and value.
    virtual void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                             unsigned value) {}
    // Re-checks the achievements of one condition type.
    virtual void checkAchievement(unsigned type) {}
    // Shows tutorial n (its event script, then its message window) and runs `done` afterwards; with
    // nothing to show, `done` runs at once.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the windows' listener keeps it
    virtual void showTutorial(unsigned tutorial, std::function<void()> done) {
        if (done) done();
    }
    // Shows only tutorial n's message window and runs `done` when it closes, or at once without messages.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the windows' listener keeps it
    virtual void showTutorialMessage(unsigned tutorial, std::function<void()> done) {
        if (done) done();
    }
    virtual void showMessage(const std::string& title, const std::string& text) {}
    // A save could be kept nowhere. Saves happen as scenes change, so the message waits for a scene to show on.
    virtual void showSaveFailure(const std::string& title, const std::string& text) { showMessage(title, text); }
    virtual void showInstantMessage(const std::string& text, unsigned kind, float offset, float seconds) {}
    // The status bar's egg counter, when the running scene has one.
    virtual void refreshEggCounter() {}
    virtual void setNotification(const std::string& message, unsigned delaySeconds, unsigned id) {}
    virtual void removeNotification(unsigned id) {}
};

// The listener in use; the default one does nothing. Setting null restores the default.
CSavedataListener& SavedataListener();
void SetSavedataListener(CSavedataListener* listener);
