/*
 * Joins the window to the game: connectWindow installs the callbacks, runFrames pumps the window's
 * events and draws, and closeGame does the saving when the window quits. The callbacks hold
 * references to the store, the application and the dispatcher, so connect before running frames
 * and keep the store alive as long as the window can raise events.
 */
#include "host/desktop/GameLoop.h"

#include "Classes/CGameApplication.h"
#include "engine/scene/Director.h"
#include "host/desktop/DesktopPlatform.h"
#include "host/desktop/FramePacer.h"
#include "host/desktop/LocalStore.h"
#include "host/window/DesktopWindow.h"

namespace host {

void connectWindow(DesktopWindow& window, LocalStore& store) {
    auto& application = CGameApplication::instance();
    auto& input = engine::Director::instance().eventDispatcher();
    using Phase = WindowEvents::TouchPhase;
    auto& events = window.events();
    events.touches = [&input](Phase phase, const std::vector<engine::TouchPoint>& touches) {
        switch (phase) {
            case Phase::Began:
                input.touchesBegan(touches);
                break;
            case Phase::Moved:
                input.touchesMoved(touches);
                break;
            case Phase::Ended:
                input.touchesEnded(touches);
                break;
            case Phase::Cancelled:
                input.touchesCancelled(touches);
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
    // The window's quit callback passes true here, as the background handling has run by then; a
    // caller without a window passes false.
    if (!backgroundHandled) application.applicationDidEnterBackground();
    // The cancellation reaches the listener before cancelOpenPurchase returns, so this second pass
    // finds no purchase open.
    if (store.cancelOpenPurchase()) application.applicationDidEnterBackground();
}

void runFrames(DesktopWindow& window, DesktopPlatform& platform, const std::function<bool()>& afterFrame) {
    auto& application = CGameApplication::instance();
    auto& director = engine::Director::instance();
    // The swap waits for the screen only where the driver has vertical sync, and may wait for a faster screen.
    FramePacer pacer(director.animationInterval());
    while (window.processEvents()) {
        // Ahead of the background check, so that the platform is updated while minimised too.
        platform.update(window.inBackground());
        if (window.inBackground()) {
            window.waitForEvents();
            // Skips drawing and the pacer; waitForEvents is what keeps this loop from spinning
            // while minimised.
            continue;
        }
        application.frame();
        director.drawScene(window.beginFrame());
        window.endFrame();
        // An empty function tests false, so without a callback only the window ends the loop.
        if (afterFrame && !afterFrame()) {
            window.requestQuit();
            break;
        }
        pacer.waitForNextFrame();
    }
}

}  // namespace host
