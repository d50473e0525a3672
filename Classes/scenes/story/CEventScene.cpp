/*
 * Runs one event script as a scene and decides where the player goes afterwards. setup() only
 * stores its arguments; the script starts when the entering transition is over, through play(),
 * which also adds the buttons. The script's own end and a confirmed skip both arrive at
 * endEvent(), which lets the first one through to the subclass's onFinish(). A talk then calls its
 * completion or pops itself, while a dish's talk is replaced by the cooking scene.
 */
#include "Classes/scenes/story/CEventScene.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/common/CWordButton.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CStuffData.h"
#include "Classes/scenes/cooking/CCookingScene.h"
#include "Classes/scenes/story/CMessageLogWindow.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

constexpr const char* kButtonFont = "AokaneStd-EB.otf";
constexpr Color3B kHighlighted{180, 180, 180};
constexpr glm::vec2 kShadowOffset{2, -2};
constexpr int kButtonZOrder = 10;

}  // namespace

void CEventScene::setup(unsigned eventNo, unsigned lineFilter, std::function<void()> onFinished) {
    mEventNo = eventNo;
    mLineFilter = lineFilter;
    // Only stored here: the base onFinish() is empty, so a subclass has to call it, as CTalkScene
    // does.
    mOnFinished = std::move(onFinished);
}

void CEventScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    // The engine may report the end of a transition again, for instance when a scene pushed above
    // this one is popped. The event must not start over then.
    if (!mScreen) play();
}

ControlButton* CEventScene::makeButton(const char* title, float right, std::function<void()> action) {
    auto* button = engine::create<ControlButton>(title, kButtonFont, kButtonFontSize);
    button->setTitleColor(ControlState::Normal, {255, 255, 255});
    button->setTitleColor(ControlState::Highlighted, kHighlighted);
    if (Label* label = button->titleLabel()) label->enableShadow({0, 0, 0, 255}, kShadowOffset);
    button->setZoomOnTouchDown(false);
    dressWordButton(*button);
    button->setAnchorPoint({1.0f, 0.5f});
    // The anchor is the middle of the right edge, so the given distance is measured from the
    // screen's right side to the button's. LOG ends at 16 and SKIP at 100, which leaves 84 for LOG
    // and the gap between them.
    button->setPosition(ScreenWidth() - right, ScreenHeight() - kButtonTop);
    button->setHandler([action = std::move(action)](ControlButton&) { action(); });
    addChild(button, kButtonZOrder);
    return button;
}

void CEventScene::play() {
    mScreen = CEventScreen::create();
    mScreen->setup(DatabaseEvent()->getDataWithNo(mEventNo));
    // The options are set before play(), so they are in place from the first line on.
    mScreen->textSkipEnabled = isTextSkipEnabled();
    mScreen->lineFilter = mLineFilter;
    addChild(mScreen.get());
    mScreen->play([this] { endEvent(); });
    if (isSkipEnabled()) mSkipButton = makeButton("SKIP", kSkipButtonRight, [this] { onSkipButtonPushed(); });
    mLogButton = makeButton("LOG", kLogButtonRight, [this] { onLogButtonPushed(); });
}

void CEventScene::endEvent() {
    if (mFinished) return;
    // Set before onFinish(), so that a second ending arriving during the scene change finds the
    // event already closed.
    mFinished = true;
    onFinish();
}

void CEventScene::onSkipButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    auto* message = MessageWindowOnRunningScene();
    if (!message) return;
    message->setup("確認", "このお話を\nスキップしますか？", "やめとく", nullptr);
    // The skip goes through endEvent() like a normal ending, so what follows the event is the same
    // whether it was read or skipped.
    message->addButton("スキップ", [this] {
        CAnalyticsUtility::reportEvent("イベントスキップ");
        endEvent();
    });
    message->show(true);
}

void CEventScene::onLogButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    auto* window = engine::create<CMessageLogWindow>();
    if (!window) return;
    window->setup(mScreen ? mScreen->getMessageLog() : std::vector<CMessageLogWindow::LogUnit>{});
    addChild(window, kTopZOrder);
    window->show(true);
}

void CTalkScene::setup(unsigned eventNo, const std::string& title, std::function<void()> onFinished) {
    CEventScene::setup(eventNo, 0, std::move(onFinished));
    CAnalyticsUtility::reportEvent("会話", "再生", title, 1);
}

void CTalkScene::onFinish() {
    // A given completion takes over entirely: neither the music nor the scene is changed here in
    // that case.
    if (mOnFinished) return mOnFinished();
    PlayBgm(CVendraSound::BgmKingdom);
    popScene(0.5f, {0, 0, 0});
}

void CCookingTalkScene::setup(const CFoodData& food) {
    mFood = food;
    // Talk events are numbered from the dish's number: dish 5 plays event 105. No completion is
    // passed, as onFinish() below goes on to the cooking by itself.
    CEventScene::setup(food.getNo() + kTalkEventOffset, 0, nullptr);
}

void CCookingTalkScene::onFinish() {
    CComboUnit combo;
    combo.basicStuff = DatabaseBasicStuff()->getDataWithID(mFood.getBasicStuffID());
    // Slots are matched by position, so the dish must supply at least as many ids as the combo has
    // slots.
    for (std::size_t slot = 0; slot < combo.neoStuffs.size(); ++slot)
        combo.neoStuffs[slot] = DatabaseNeoStuff()->getDataWithID(mFood.getNeoStuffIDs()[slot]);
    auto* cooking = CCookingScene::create();
    cooking->setup(mFood, combo);
    changeSceneImmediately(cooking);
}
