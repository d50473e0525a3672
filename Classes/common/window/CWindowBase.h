#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Classes/common/CCCBLayer.h"
#include "engine/actions/Action.h"

class CWindowBase;

// The name under which a scene keeps its status bar; the message windows and notices that belong on it look it up.
inline constexpr const char* kStatusBarName = "statusBar";
// The running scene's status bar when it has one, else the running scene; null without a running scene.
engine::Node* StatusBarOrRunningScene();

// Notices that a player must read (the instant message, a title's banner) stand on the running scene in front of
// everything else on it (tutorial scripts, talk boxes, touch blockers and the hand), and stay in front of what
// arrives after them. Nothing happens without a running scene.
inline constexpr int kNoticeZOrder = 2147483647;
void AddNoticeToRunningScene(engine::Node* notice);

// What a notice keeps clear of, by its low and high edges on the screen.
struct NoticeSpan {
    float low, high;
};

// A notice that stands apart: where an open window's panel or ribbon, or a notice that came before it, lies at the
// height it asks for, it stands at the nearest height clear of them on the screen for as long as that lasts, and
// goes back when its own is free again. Its timing is its own.
class CNotice : public engine::Node {
public:
    // How far the notice's picture reaches below and above its origin.
    virtual float reachBelow() const = 0;
    virtual float reachAbove() const = 0;

    // Asks for height y: the notice stands there at once, or at the nearest clear height; it now comes after every
    // other notice.
    void askHeight(float y);
    float askedHeight() const { return mAsked; }
    // Each frame on the running scene: glides toward the nearest clear height.
    void keepClear(float dt);
    // What the notice stands clear of now: the open windows and the notices that came before it.
    std::vector<NoticeSpan> obstacles() const;

private:
    float clearHeight() const;

    float mAsked = 0;
    std::uint64_t mArrival = 0;
};

// The height nearest `asked` at which a notice reaching `below` and `above` stays between 0 and `screen` and off
// every span; `asked` when no height is clear.
float ClearNoticeHeight(float asked, float below, float above, const std::vector<NoticeSpan>& spans, float screen);

// The view half of a window, read from the window's layout file. It keeps the active flag that gates every button
// bound with buttonWhileActive, claims the touches on its panel `mpWindowLayer` so that they never count as a tap
// beside the window, and keeps the close button `mpCloseButton` (when the layout has one) hidden until the window
// has opened.
class CWindowLayer : public CBaseLayer {
public:
    // Which touches the layer takes before the window's own listener sees them.
    enum class Claim {
        Panel,       // those on the panel
        Everything,  // every touch: a modal window that nothing beside it closes
        Nothing,     // none: the window lets touches through
    };

    CWindowBase* getWindow() const { return mWindow; }
    void setWindow(CWindowBase* window) { mWindow = window; }
    bool isActive() const { return mActive; }
    void setActive(bool active) { mActive = active; }
    // What gates the buttons of the window's rows and tiles.
    CLayoutBindings::Gate activeGate() {
        return [this] { return mActive; };
    }
    engine::Node* getPanel() const { return mpWindowLayer; }
    engine::Node* getCloseButton() const { return mpCloseButton; }
    // The close button's place in the layout, where it slides to.
    glm::vec2 getCloseButtonPosition() const { return mCloseButtonPosition; }

protected:
    virtual Claim claim() const { return Claim::Panel; }
    // A touch on the panel, claimed whatever this does (paging through a message, for one).
    virtual void onPanelTouched() {}
    // After the pattern's own set-up: the window's own (labels replaced, nodes hidden, sizes remembered).
    virtual void loaded() {}
    // Binds `mpCloseButton` and its "onCloseButtonPushed" to the window's close.
    void bindCloseButton(CLayoutBindings& layout);

    engine::Node* mpWindowLayer = nullptr;
    engine::Node* mpCloseButton = nullptr;

private:
    void bindLayout(engine::LayoutBindings& bindings) final;
    void onNodeLoaded() final;
    CLayoutBindings::Gate gate() final {
        return [this] { return mActive; };
    }

    CWindowBase* mWindow = nullptr;
    bool mActive = false;
    glm::vec2 mCloseButtonPosition{0, 0};
};

// A window's layer that knows its window's own class.
//     class CMessageWindowLayer : public CWindowLayerOf<CMessageWindowLayer, CMessageWindow> { ... };
template <class X, class Window>
class CWindowLayerOf : public CCCBLayer<X, CWindowLayer> {
public:
    Window* window() const { return static_cast<Window*>(this->getWindow()); }
};

// The base of every pop-up window: a node that owns its layer and carries the pattern every window shares.
//
// Showing makes the layer visible and scales the panel from 0 to 1 in 0.1 s; then the window is active and the
// close button slides in from just off the left edge to its place in 0.1 s. Closing (only while active) clears
// active, scales the panel to 0 in 0.1 s while the close button slides out, then runs the dismissed callback and
// removes the window. A touch that the layer does not claim counts as the close button (its click, then close),
// while the window is active. Each window says where it differs, through the hooks below.
//
// A window that takes touches and opens over another open window lays a veil across the screen behind its panel,
// so that the window beneath, its ribbon and its close button read as behind; the veil fades with the panel.
class CWindowBase : public engine::Node {
public:
    // What the window node does with the touches its layer does not claim.
    enum class Beside {
        Closes,         // the close button's click and work, while active
        Swallowed,      // nothing, and nothing behind the window hears them
        PassesThrough,  // no listener: the scene behind hears them
    };
    // How the close button comes and goes.
    enum class CloseMotion { Slide, Pop, Stay };

    bool init() override { return Node::init(); }

    virtual void show(bool animated = true);
    virtual void dismiss(bool animated = true);
    bool isActive() const { return mLayer && mLayer->isActive(); }
    // From show until dismiss.
    bool isUp() const { return mUp; }
    CWindowLayer* getLayer() const { return mLayer; }

    // Run once the window has closed, just before it removes itself.
    void setDismissedCallback(std::function<void()> callback) { mDismissedCallback = std::move(callback); }

    // The close button's work (and a tap beside the panel's, unless the window says otherwise).
    virtual void onCloseButtonPushed() { dismiss(true); }

protected:
    // Reads the layer from layout `name` (the window's class name), gives it this window, and adds it hidden.
    template <class Layer>
    Layer* attachLayer(std::string_view name, Beside beside) {
        auto* layer = Layer::createFromCCB(name);
        if (!layer) return nullptr;
        attach(layer, beside);
        return layer;
    }
    // A touch beside the panel; by default as the close button, with its click, while active.
    virtual void onTouchBeside();
    // The panel's motion from scale 0 when the window opens.
    virtual engine::Ref<engine::Action> openingMotion();
    // The opening motion has ended: active, the close button comes in, then onWindowShown.
    virtual void onWindowOpened();
    virtual void onWindowShown() {}
    // The closing motion has ended: the dismissed callback, then the window removes itself.
    virtual void onWindowDismissed();

    CloseMotion closeMotion = CloseMotion::Slide;

private:
    void attach(CWindowLayer* layer, Beside beside);
    void bringCloseButtonIn();
    void takeCloseButtonOut();
    // Whether another window that is up is drawn before this one.
    bool isOverAnotherWindow() const;
    void veilWindowsBeneath(bool animated);

    CWindowLayer* mLayer = nullptr;
    std::function<void()> mDismissedCallback;
    Beside mBeside = Beside::Closes;
    // From show until dismiss.
    bool mUp = false;
    engine::Node* mVeil = nullptr;
};
