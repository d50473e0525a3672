/*
 * Shows a short notice that drops onto the screen and removes itself when its time is up. The free
 * functions settle the height and pass the notice to the single shared node. That node clears
 * whatever is left of the previous notice, builds a new label, joins the running scene and plays
 * one sequence that ends with its own removal.
 */
#include "Classes/common/window/CInstantMessageWindow.h"

#include <fmt/format.h>

#include "Classes/common/CColorLabel.h"
#include "Classes/common/CFonts.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
constexpr float kFontSize = 36;
constexpr float kLabelY = -20;
constexpr float kDefaultDepth = 240;  // below the top of the screen
constexpr float kDropScale = 3.0f;
constexpr float kFadeSeconds = 0.1f;
constexpr Color3B kBlack{0, 0, 0};

struct Look {
    Color3B highlight;
};
// The default covers KindPlain and any value outside the enum.
Look lookOf(CInstantMessageWindow::Kind kind) {
    switch (kind) {
        case CInstantMessageWindow::KindNews:
            return {{255, 64, 64}};
        case CInstantMessageWindow::KindFriendship:
            return {{255, 255, 255}};
        default:
            return {{255, 32, 32}};
    }
}
}  // namespace

bool CInstantMessageWindow::init() {
    if (!Node::init()) return false;
    mTape = Sprite::createWithFrameName("message_tape_1.png");
    if (!mTape) mTape = create<Sprite>();
    mTape->setVisible(false);
    addChild(mTape);
    // The fades run on this node; cascading carries its opacity to the tape and the label.
    setCascadeOpacityEnabled(true);
    return true;
}

void CInstantMessageWindow::show(Kind kind, const std::string& text, float y, float seconds) {
    // Leaving the parent may drop a reference to this node, so one is held until the method ends.
    Ref<CInstantMessageWindow> keep(this);
    // The old sequence ends in removeSelf and would take the new notice off the screen early.
    stopAllActions();
    if (parent()) removeFromParent();
    if (mLabel) mLabel->removeFromParent();
    mLabel = CColorLabel::createWithFontName(kTextFont, kFontSize);
    if (mLabel) {
        mLabel->setAnchorPoint({0.5f, 0.5f});
        mLabel->setPosition(0, kLabelY);
        addChild(mLabel);
    }
    mTape->setVisible(true);
    // The kind's number selects the picture: KindFriendship is 2 and gives "message_tape_2.png".
    mTape->setSpriteFrame(fmt::format("message_tape_{}.png", static_cast<unsigned>(kind)));
    if (mLabel) {
        mLabel->setColor(kBlack);
        mLabel->highlightColor = lookOf(kind).highlight;
    }
    AddNoticeToRunningScene(this);
    if (mLabel) mLabel->setString(text);
    setPositionX(ScreenWidthHalf());
    askHeight(y);
    // The actions start from the current scale and opacity, so both are set first. With `seconds`
    // = 2 the notice lasts 0.1 + 2 + 0.1 = 2.2 s.
    setScale(kDropScale);
    setOpacity(0);
    runAction(sequence(spawn(scaleTo(kFadeSeconds, 1.0f), fadeIn(kFadeSeconds)), delay(seconds), fadeOut(kFadeSeconds),
                       removeSelf()));
}

void ShowInstantMessageKind(CInstantMessageWindow::Kind kind, const std::string& text, float y, float seconds) {
    // The default is chosen before the offset is taken off, so both cases get it: with a screen
    // height of 960 and an offset of 50, y = 0 gives 960 - 240 - 50 = 670.
    if (y <= 0) y = ScreenHeight() - kDefaultDepth;
    CInstantMessageWindow::getInstance()->show(kind, text, y - AdOffset(), seconds);
}

void ShowInstantMessage(const std::string& text, float y, float seconds) {
    ShowInstantMessageKind(CInstantMessageWindow::KindPlain, text, y, seconds);
}
