#include "Classes/common/window/CWindowBase.h"

#include "Classes/common/CVendraSound.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
constexpr float kScaleSeconds = 0.1f;
constexpr float kCloseButtonSeconds = 0.1f;

// Just off the left edge of the screen, at the button's height.
glm::vec2 offScreenLeft(const Node& button) { return {-button.contentSize().x * button.scaleX(), button.y()}; }
}  // namespace

// ---- layer

void CWindowLayer::bindLayout(engine::LayoutBindings& bindings) {
    CLayoutBindings layout(bindings, gate());
    layout.member("mpWindowLayer", mpWindowLayer);
    bind(layout);
}

void CWindowLayer::bindCloseButton(CLayoutBindings& layout) {
    layout.member("mpCloseButton", mpCloseButton);
    layout.buttonWhileActive("onCloseButtonPushed", [this](Node&) {
        if (mWindow) mWindow->onCloseButtonPushed();
    });
}

void CWindowLayer::onNodeLoaded() {
    if (mpCloseButton) {
        mCloseButtonPosition = mpCloseButton->position();
        mpCloseButton->setVisible(false);
    }
    if (claim() != Claim::Nothing) {
        auto* listener = create<TouchListener>();
        listener->swallowTouches = true;
        listener->began = [this](const Touch& touch) {
            const bool onPanel = mpWindowLayer && mpWindowLayer->hitTest(touch.location);
            if (onPanel) onPanelTouched();
            return onPanel || claim() == Claim::Everything;
        };
        addListener(listener);
    }
    loaded();
}

// ---- window

void CWindowBase::attach(CWindowLayer* layer, Beside beside) {
    if (beside != Beside::PassesThrough) {
        auto* listener = create<TouchListener>();
        listener->swallowTouches = true;
        listener->began = [this, beside](const Touch&) {
            if (beside == Beside::Closes) onTouchBeside();
            return true;
        };
        addListener(listener);
    }
    mLayer = layer;
    layer->setWindow(this);
    layer->setVisible(false);
    addChild(layer);
}

void CWindowBase::onTouchBeside() {
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    onCloseButtonPushed();
}

Ref<Action> CWindowBase::openingMotion() { return scaleTo(kScaleSeconds, 1.0f); }

void CWindowBase::show(bool animated) {
    if (!mLayer) return;
    mLayer->setVisible(true);
    Node* panel = mLayer->getPanel();
    if (!animated || !panel) {
        onWindowOpened();
        return;
    }
    panel->stopAllActions();
    panel->setScale(0);
    panel->runAction(sequence(openingMotion(), call([this] { onWindowOpened(); })));
}

void CWindowBase::onWindowOpened() {
    mLayer->setActive(true);
    bringCloseButtonIn();
    onWindowShown();
}

void CWindowBase::bringCloseButtonIn() {
    Node* button = mLayer->getCloseButton();
    if (!button) return;
    button->setVisible(true);
    if (closeMotion != CloseMotion::Slide) return;
    button->stopAllActions();
    button->setPosition(offScreenLeft(*button));
    button->runAction(moveTo(kCloseButtonSeconds, mLayer->getCloseButtonPosition()));
}

void CWindowBase::takeCloseButtonOut() {
    Node* button = mLayer->getCloseButton();
    if (!button || !button->isVisible()) return;
    button->stopAllActions();
    if (closeMotion == CloseMotion::Slide) button->runAction(moveTo(kCloseButtonSeconds, offScreenLeft(*button)));
    if (closeMotion == CloseMotion::Pop) button->runAction(scaleTo(kCloseButtonSeconds, 0));
}

void CWindowBase::dismiss(bool animated) {
    if (!isActive()) return;
    mLayer->setActive(false);
    Node* panel = mLayer->getPanel();
    if (!animated || !panel) {
        onWindowDismissed();
        return;
    }
    takeCloseButtonOut();
    panel->stopAllActions();
    panel->runAction(sequence(scaleTo(kScaleSeconds, 0), call([this] { onWindowDismissed(); })));
}

void CWindowBase::onWindowDismissed() {
    Ref<CWindowBase> keep(this);
    // Moved out first: the callback may open the next window or set a new callback on this one.
    auto callback = std::move(mDismissedCallback);
    mDismissedCallback = nullptr;
    if (callback) callback();
    removeFromParent();
}

Node* StatusBarOrRunningScene() {
    Node* scene = Director::instance().runningScene();
    if (!scene) return nullptr;
    if (Node* bar = scene->childByName(kStatusBarName)) return bar;
    return scene;
}
