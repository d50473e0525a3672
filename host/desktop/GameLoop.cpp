#include "host/desktop/GameLoop.h"

#include "Classes/CGameApplication.h"
#include "engine/scene/Director.h"
#include "host/desktop/DesktopPlatform.h"
#include "host/desktop/LocalStore.h"
#include "host/window/DesktopWindow.h"

namespace host {

void connectWindow(DesktopWindow& window, LocalStore& store) {
    auto& application = CGameApplication::instance();
    auto& input = engine::Director::instance().eventDispatcher();
    using Phase = WindowEvents::TouchPhase;
    constexpr int kMouse = 0;
    auto& events = window.events();
    events.touch = [&input](Phase phase, glm::vec2 at) {
        switch (phase) {
            case Phase::Began:
                input.touchBegan(kMouse, at);
                break;
            case Phase::Moved:
                input.touchMoved(kMouse, at);
                break;
            case Phase::Ended:
                input.touchEnded(kMouse, at);
                break;
            case Phase::Cancelled:
                input.touchCancelled(kMouse, at);
                break;
        }
    };
    events.wheel = [&input](glm::vec2 at, float steps) { input.wheelScrolled(at, steps); };
    events.keyPressed = [&input](int key) { input.keyPressed(static_cast<engine::KeyCode>(key)); };
    events.keyReleased = [&input](int key) { input.keyReleased(static_cast<engine::KeyCode>(key)); };
    events.enterBackground = [&application] { application.applicationDidEnterBackground(); };
    events.enterForeground = [&application] { application.applicationWillEnterForeground(); };
    // The window has run the background handling before it says it closes.
    events.quit = [&store] { closeGame(store, true); };
}

void closeGame(LocalStore& store, bool backgroundHandled) {
    auto& application = CGameApplication::instance();
    if (!backgroundHandled) application.applicationDidEnterBackground();
    if (store.cancelOpenPurchase()) application.applicationDidEnterBackground();
}

void runFrames(DesktopWindow& window, DesktopPlatform& platform) {
    auto& application = CGameApplication::instance();
    auto& director = engine::Director::instance();
    while (window.processEvents()) {
        platform.update(window.inBackground());
        if (window.inBackground()) {
            window.waitForEvents();
            continue;
        }
        application.frame();
        director.drawScene(window.beginFrame());
        window.endFrame();
    }
}

}  // namespace host
