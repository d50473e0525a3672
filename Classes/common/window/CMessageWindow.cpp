/*
 * Runs a dialog that is read page by page and can be answered only on its last page. setup and
 * addButton store the texts and callbacks, show arranges the buttons and the arrow, and the base
 * window's onWindowShown brings up the first page. Taps on the panel then bring the following
 * ones. mPageIndex counts the pages shown so far, so mPageIndex >= mPages.size() means that the
 * last page is up; the tap handlers and the buttons' appearance depend on this test.
 */
#include "Classes/common/window/CMessageWindow.h"

#include "Classes/common/CColorLabel.h"
#include "Classes/common/CVendraSound.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr float kButtonOffset = 110;
constexpr float kButtonPopSeconds = 0.1f;
constexpr float kArrowBobSeconds = 0.3f;
constexpr float kArrowBobHeight = 10;
constexpr const char* kOkay = "オッケー";
}  // namespace

// ---- layer

void CMessageWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpButtonNode", mpButtonNode);
    layout.member("mpCancelButton", mpCancelButton);
    layout.member("mpAddedButton", mpAddedButton);
    layout.member("mpArrow", mpArrow);
    layout.buttonWhileActive("onCancelButtonPushed", [this](Node&) { window()->onCloseButtonPushed(); });
    layout.buttonWhileActive("onAddedButtonPushed", [this](Node&) { window()->onAddedButtonPushed(); });
}

void CMessageWindowLayer::loaded() {
    if (mpTextLabel) {
        // Clears the layout's own text so that it isn't seen before the first page.
        mpTextLabel->setString("");
        // Lines stand one font size apart.
        if (auto* label = CColorLabel::replacing(*mpTextLabel, mpTextLabel->fontSize())) mpTextLabel = label;
    }
    // The buttons share this node, which stays hidden until showNextMessage reaches the last page.
    if (mpButtonNode) mpButtonNode->setVisible(false);
    if (mpArrow) mpArrow->setVisible(false);
}

void CMessageWindowLayer::onPanelTouched() {
    // The panel's touch needs its own check here, whereas the buttons are bound with
    // buttonWhileActive.
    if (isActive()) window()->onNextButtonPushed();
}

// ---- window

bool CMessageWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CMessageWindowLayer>("CMessageWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CMessageWindow::setup(const std::string& title, std::vector<std::string> pages, const std::string& closeTitle,
                           std::function<void()> closeCallback) {
    mPages = std::move(pages);
    // Keeps at least one page in the list. With none, showNextMessage would return at its first
    // check and never reveal the buttons.
    if (mPages.empty()) mPages.emplace_back();
    mCloseCallback = std::move(closeCallback);
    if (mLayer->mpTitleLabel) mLayer->mpTitleLabel->setString("【" + title + "】");
    if (mLayer->mpCancelButton) mLayer->mpCancelButton->setTitle(closeTitle);
}

void CMessageWindow::setup(const std::string& title, const std::string& text, const std::string& closeTitle,
                           std::function<void()> closeCallback) {
    setup(title, std::vector<std::string>{text}, closeTitle, std::move(closeCallback));
}

void CMessageWindow::addButton(const std::string& title, std::function<void()> callback) {
    if (mLayer->mpAddedButton) mLayer->mpAddedButton->setTitle(title);
    // show decides by this callback whether there are two buttons, so an empty one leaves the
    // second button hidden.
    mAddedCallback = std::move(callback);
}

void CMessageWindow::show(bool animated) {
    auto* close = mLayer->mpCancelButton;
    auto* added = mLayer->mpAddedButton;
    if (mAddedCallback) {
        // The two buttons stand at -110 and 110, centred on the place a single button takes at 0.
        if (close) close->setPositionX(-kButtonOffset);
        if (added) {
            added->setPositionX(kButtonOffset);
            added->setVisible(true);
        }
    } else {
        if (close) close->setPositionX(0);
        if (added) added->setVisible(false);
    }
    if (auto* arrow = mLayer->mpArrow; arrow && mPages.size() >= 2) {
        // Stops an earlier bobbing loop, so that two loops never move the arrow at once.
        arrow->stopAllActions();
        arrow->setVisible(true);
        arrow->runAction(repeatForever(sequence(delay(kArrowBobSeconds), moveBy(0, {0, -kArrowBobHeight}),
                                                delay(kArrowBobSeconds), moveBy(0, {0, kArrowBobHeight}))));
    }
    CWindowBase::show(animated);
}

// With three pages, the first call shows page 0 and sets mPageIndex to 1 with the arrow on. The
// third call shows page 2 and sets it to 3, which hides the arrow and reveals the buttons.
void CMessageWindow::showNextMessage() {
    if (mPageIndex >= mPages.size()) return;
    auto* text = mLayer->mpTextLabel;
    // Drops the children the previous page left on the label; the first page has none before it.
    if (text && mPageIndex > 0) text->removeAllChildren();
    if (text) text->setString(mPages[mPageIndex]);
    ++mPageIndex;
    const bool last = mPageIndex >= mPages.size();
    if (auto* arrow = mLayer->mpArrow) arrow->setVisible(!last && mPages.size() >= 2);
    if (!last) return;
    if (auto* buttons = mLayer->mpButtonNode) buttons->setVisible(true);
    // With a single page the buttons arrive together with the window, so they need no pop of their
    // own.
    if (mPages.size() >= 2) {
        for (Node* button : {static_cast<Node*>(mLayer->mpCancelButton), static_cast<Node*>(mLayer->mpAddedButton)}) {
            if (!button) continue;
            button->setScale(0);
            button->runAction(scaleTo(kButtonPopSeconds, 1.0f));
        }
    }
}

void CMessageWindow::onNextButtonPushed() {
    // Once the last page is up, a tap on the panel neither clicks nor advances.
    if (mPageIndex >= mPages.size()) return;
    PlaySe(CVendraSound::SeClick);
    showNextMessage();
}

void CMessageWindow::onTouchBeside() {
    // Until the last page is up, a tap beside the panel is swallowed, so pages can't be skipped by
    // closing early.
    if (mPageIndex >= mPages.size()) CWindowBase::onTouchBeside();
}

void CMessageWindow::onCloseButtonPushed() {
    // The callback or the dismissal may remove the window from its parent; this reference keeps it
    // alive until the method returns.
    Ref<CMessageWindow> keep(this);
    // The callback runs while this window is still on screen, so whatever it opens appears before
    // this one starts to close.
    if (mCloseCallback) mCloseCallback();
    dismiss(true);
}

void CMessageWindow::onAddedButtonPushed() {
    Ref<CMessageWindow> keep(this);
    if (mAddedCallback) mAddedCallback();
    dismiss(true);
}

CMessageWindow* MessageWindowOnRunningScene() {
    auto* window = create<CMessageWindow>();
    if (!window) return nullptr;
    // Without a running scene the window comes back with no parent, which a caller can test with
    // parent().
    if (auto* parent = StatusBarOrRunningScene()) parent->addChild(window);
    return window;
}

CMessageWindow* ShowMessageCallback(const std::string& title, const std::string& text, std::function<void()> callback) {
    auto* window = MessageWindowOnRunningScene();
    if (!window) return nullptr;
    window->setup(title, text, kOkay, std::move(callback));
    window->show(true);
    return window;
}

CMessageWindow* ShowMessage(const std::string& title, const std::string& text) {
    // An empty callback means that the close button just dismisses the window.
    return ShowMessageCallback(title, text, nullptr);
}
