/*
 * Holds two small windows of the story screen. The replay window turns its button into a question
 * and runs the stored completion only when that is confirmed; declining leaves the window open.
 * The mission window fills in two amounts for a given rank and reports its closing through the
 * dismissed callback.
 */
#include "Classes/scenes/story/CReplayWindow.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/text/Label.h"

using namespace engine;

void CReplayWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpWindowLayer", mpWindowLayer);
    bindCloseButton(layout);
    layout.quietButtonWhileActive("onReplayButtonPushed", [this](Node&) {
        if (window()) window()->onReplayButtonPushed();
    });
}

bool CReplayWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CReplayWindowLayer>("CReplayWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CReplayWindow::onReplayButtonPushed() {
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick, 1.0f);
    CMessageWindow* confirm = MessageWindowOnRunningScene();
    if (!confirm) return;
    confirm->setup("確認", "一度決定すると取り消しできません。本当に周回プレイをはじめますか？", "やめとく", nullptr);
    // The question holds a strong reference to this window, so its members are still valid when
    // the answer comes.
    Ref<CReplayWindow> self(this);
    confirm->addButton("はじめる", [self] {
        CAnalyticsUtility::reportEvent("周回プレイ", "開始", "", 0);
        // The completion runs before the window is dismissed, so the window is still in place
        // while it works. Without a completion the confirmation just closes the window.
        if (self->mCompletion) self->mCompletion();
        self->dismiss();
    });
    confirm->show(true);
}

void CNextMissionWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpWindowLayer", mpWindowLayer);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpMoneyLabel", mpMoneyLabel);
    layout.member("mpHappyLabel", mpHappyLabel);
    bindCloseButton(layout);
}

bool CNextMissionWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CNextMissionWindowLayer>("CNextMissionWindow", Beside::Closes);
    return mLayer != nullptr;
}

// The rank goes to the parameter table as it is. The title label is bound but not written, so it
// keeps the layout's text.
void CNextMissionWindow::setup(unsigned rank) {
    const CDatabaseGameParameter* parameters = DatabaseGameParameter();
    if (mLayer->mpMoneyLabel)
        mLayer->mpMoneyLabel->setString(commaSeparatedStringWithValue(parameters->getMoneyToNextRank(rank)) + "G");
    // Written without separators, unlike the money above: 1500 becomes 1500P.
    if (mLayer->mpHappyLabel)
        mLayer->mpHappyLabel->setString(std::to_string(parameters->getHappyToNextRank(rank)) + "P");
}

void CNextMissionWindow::show(std::function<void()> onClosed) {
    setDismissedCallback(std::move(onClosed));
    CWindowBase::show(true);
}

void CNextMissionWindow::onTouchBeside() {
    // Only taps beside the panel are held back during the tutorial; the close button is bound
    // separately and does not pass through here.
    if (Savedata()->isStoryTutorialFinished()) CWindowBase::onTouchBeside();
}
