/*
 * Connects the save data's requests for tutorials to the windows that show them. A listener put in
 * front of the current one handles the two tutorial calls itself and forwards the others. A
 * tutorial runs in two stages, an optional event script and then its messages, and `done` travels
 * through both stages to the message window's close button. When there is nothing to show, `done`
 * runs directly, so the caller's flow goes on.
 */
#include "Classes/common/window/CCommonWindows.h"

#include "Classes/common/CCustomLoaders.h"
#include "Classes/common/achievement/CAchievementNotification.h"
#include "Classes/common/tutorial/CTutorialText.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataUtility.h"

namespace {
constexpr const char* kOkay = "オッケー";

// A function-local static is built on first use, so a player can be set at any point of start-up,
// even from another static's constructor.
TutorialScriptPlayer& scriptPlayer() {
    static TutorialScriptPlayer player;
    return player;
}

// The tutorials the rules ask for; everything else goes on to the listener installed before.
class CWindowSavedataListener : public CSavedataListener {
public:
    // Keeps just a pointer, so the wrapped listener must live as long as this one. It has to be
    // set before the first forwarded call.
    void setNext(CSavedataListener& next) { mNext = &next; }

    void showTutorial(unsigned tutorial, std::function<void()> done) override {
        ShowTutorial(tutorial, std::move(done));
    }
    void showTutorialMessage(unsigned tutorial, std::function<void()> done) override {
        ShowTutorialMessage(tutorial, std::move(done));
    }
    void showMessage(const std::string& title, const std::string& text) override { mNext->showMessage(title, text); }
    void showSaveFailure(const std::string& title, const std::string& text) override {
        mNext->showSaveFailure(title, text);
    }
    void showInstantMessage(const std::string& text, unsigned kind, float offset, float seconds) override {
        mNext->showInstantMessage(text, kind, offset, seconds);
    }

    void reportLoadError(const std::string& code) override { mNext->reportLoadError(code); }
    void reportEvent(const std::string& action) override { mNext->reportEvent(action); }
    void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                     unsigned value) override {
        mNext->reportEvent(category, action, label, value);
    }
    void checkAchievement(unsigned type) override { mNext->checkAchievement(type); }
    void refreshEggCounter() override { mNext->refreshEggCounter(); }
    void setNotification(const std::string& message, unsigned delaySeconds, unsigned id) override {
        mNext->setNotification(message, delaySeconds, id);
    }
    void removeNotification(unsigned id) override { mNext->removeNotification(id); }

private:
    CSavedataListener* mNext = nullptr;
};
}  // namespace

void InstallCommonWindows() {
    registerCustomLoaders();
    CAchievementNotificationManager::install();
    // Wraps the listener installed before; installing again wraps the one installed since, never itself.
    static CWindowSavedataListener listener;
    // If this listener were made its own next, the first forwarded call would recurse without end.
    if (&SavedataListener() == &listener) return;
    listener.setNext(SavedataListener());
    SetSavedataListener(&listener);
}

void SetTutorialScriptPlayer(TutorialScriptPlayer player) { scriptPlayer() = std::move(player); }

void ShowTutorial(unsigned tutorial, std::function<void()> done) {
    const unsigned event = CTutorialText::getEventNo(tutorial);
    // Both are needed: an event number of 0 means there is no script, and an empty player could
    // not be called.
    if (event != 0 && scriptPlayer()) {
        // `mutable` lets the continuation move `done` out, so the player should run it once; a
        // second run would pass on a moved-from callback.
        scriptPlayer()(event, [tutorial, done = std::move(done)]() mutable {
            Savedata()->showTutorialMessage(tutorial, std::move(done));
        });
        return;
    }
    ShowTutorialMessage(tutorial, std::move(done));
}

void ShowTutorialMessage(unsigned tutorial, std::function<void()> done) {
    const auto messages = CTutorialText::getMessages(tutorial);
    // The window is created only when there are messages to put in it.
    CMessageWindow* window = messages.found ? MessageWindowOnRunningScene() : nullptr;
    // A window without a parent would never be seen or closed, so `done` would never run; it is
    // called here instead.
    if (!window || !window->parent()) {
        if (done) done();
        return;
    }
    window->setup(messages.title, messages.pages, kOkay, std::move(done));
    window->show(true);
}
