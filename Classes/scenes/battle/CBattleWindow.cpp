/*
 * Fills and drives the pop-up shown before a battle. setup writes the town's texts and must follow
 * a successful init, because it uses the layer without a check; show stores the start callback and
 * opens the window. While the window is up, a timer refreshes the penalty display, which in turn
 * enables or disables the battle button. Button presses go from the layer to the window, and
 * paying off the penalty ends in the same method as the battle button. The layer holds only
 * widgets, while the state behind them lives in the save data.
 */
#include "Classes/scenes/battle/CBattleWindow.h"

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/battle/CBattleRules.h"
#include "Classes/scenes/map/CTownFairWindow.h"
#include "Classes/utility/CScreen.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr float kTimeUpdateSeconds = 1;
constexpr const char* kBattleAtlas = "battleAtlas";
constexpr const char* kHomeAtlas = "homeAtlas";
constexpr float kModeButtonSeconds = 0.1f;
constexpr Color3B kWinColor{255, 127, 0};
constexpr Color3B kLoseColor{0, 0, 255};

// Tags of the labels under the battle info node; the layout has to use the same numbers. The
// penalty label's tag may also be 1 because it is looked up under a different parent.
enum BattleInfoTag { TagPlayerSales = 1, TagRivalSales = 2, TagPlayerResult = 3, TagRivalResult = 4 };
constexpr int kPenaltyTimeTag = 1;

// For example, 12345 becomes "12,345G".
std::string money(unsigned amount) { return commaSeparatedStringWithValue(amount) + "G"; }

void setResult(Label* label, bool won) {
    if (!label) return;
    label->setString(won ? "WIN" : "LOSE");
    label->setColor(won ? kWinColor : kLoseColor);
}
}  // namespace

// ---- layer

void CBattleWindowLayer::bind(CLayoutBindings& layout) {
    // The names have to match those in the layout. Code that uses these members tests them for
    // null, so a widget that is not there is passed over.
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpFirstBattleLabel", mpFirstBattleLabel);
    layout.member("mpMoneyCostLabel", mpMoneyCostLabel);
    layout.member("mpBattleInfoNode", mpBattleInfoNode);
    layout.member("mpPenaltyNode", mpPenaltyNode);
    layout.member("mpBattleButton", mpBattleButton);
    layout.member("mpModeButton", mpModeButton);
    bindCloseButton(layout);
    // The window's operations click for themselves.
    layout.quietButtonWhileActive("onBattleButtonPushed", [this](Node&) { window()->onBattleButtonPushed(); });
    layout.quietButtonWhileActive("onTownInfoButtonPushed", [this](Node&) { window()->onTownInfoButtonPushed(); });
    layout.quietButtonWhileActive("onPayMoneyButtonPushed", [this](Node&) { window()->onPayMoneyButtonPushed(); });
    layout.quietButtonWhileActive("onModeButtonPushed", [this](Node&) { window()->onModeButtonPushed(); });
}

void CBattleWindowLayer::loaded() {
    if (mpModeButton) {
        // The layout's position is where the slide in showModeButton ends, so it is saved before
        // anything moves the button.
        mModeButtonPosition = mpModeButton->position();
        mpModeButton->setVisible(false);
    }
}

void CBattleWindowLayer::setupHardButton() {
    if (!mpModeButton) return;
    mpModeButton->setTitle(SaveConfig()->getHardModeEnable() ? "現在の難易度：激ムズ" : "現在の難易度：通常");
}

void CBattleWindowLayer::updateTime() {
    const unsigned left = SaveTime()->getBattlePenaltyTime();
    // The button follows the remaining time alone: any time left disables it, and the first
    // refresh at 0 enables it again.
    if (mpBattleButton) mpBattleButton->setEnabled(left == 0);
    if (!mpPenaltyNode) return;
    mpPenaltyNode->setVisible(left > 0);
    if (auto* label = mpPenaltyNode->childByTag<Label>(kPenaltyTimeTag); label && left > 0)
        label->setString(timeStringWithSecond(left));
}

void CBattleWindowLayer::showModeButton() {
    if (!mpModeButton) return;
    // Either condition is enough, so hard mode can still be switched off from here when it is on
    // without the other flag.
    if (!Savedata()->isOmakeMode() && !SaveConfig()->getHardModeEnable()) return;
    setupHardButton();
    mpModeButton->setVisible(true);
    // Starts a full button width beyond the right edge: a 200 wide button on a 640 wide screen
    // slides in from x 840.
    mpModeButton->setPosition(ScreenWidth() + mpModeButton->contentSize().x, mModeButtonPosition.y);
    mpModeButton->runAction(moveTo(kModeButtonSeconds, mModeButtonPosition));
}

// ---- window

bool CBattleWindow::init() {
    if (!CWindowBase::init()) return false;
    // The wagon and the rival's shop that face each other before a first battle: the square's wagon and the
    // battle's shop, wherever the window opens.
    for (const char* atlas : {kHomeAtlas, kBattleAtlas}) SpriteFrameCache::instance().addAtlas(atlas);
    // A layer that fails to load makes init fail, which is why later methods use mLayer without
    // testing it.
    mLayer = attachLayer<CBattleWindowLayer>("CBattleWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CBattleWindow::setup(unsigned townID) {
    mTownID = townID;
    const CTownData town = DatabaseTown()->getDataWithID(townID);
    if (mLayer->mpNameLabel) mLayer->mpNameLabel->setString("【" + town.getPlainName() + "】");
    // A stored rival result of 0 means there is no lost battle to show. The result panel and the
    // first-battle line depend on this one test, so exactly one of them is visible.
    const unsigned rival = SaveTown()->getLastBattleEnemyResult(townID);
    const bool lost = rival != 0;
    if (auto* info = mLayer->mpBattleInfoNode) {
        info->setVisible(lost);
        if (lost) {
            const unsigned player = SaveTown()->getLastBattlePlayerResult(townID);
            if (auto* label = info->childByTag<Label>(TagPlayerSales)) label->setString(money(player));
            if (auto* label = info->childByTag<Label>(TagRivalSales)) label->setString(money(rival));
            // A tie goes to the rival: with 5000 on both sides the player's label reads LOSE and
            // the rival's WIN.
            setResult(info->childByTag<Label>(TagPlayerResult), rival < player);
            setResult(info->childByTag<Label>(TagRivalResult), !(rival < player));
        }
    }
    if (auto* first = mLayer->mpFirstBattleLabel) {
        first->setVisible(!lost);
        first->setString(townID == CBattleBalance::kFinalTown ? "最後の決着をつけるため" : "ファン率アップをかけて");
    }
    if (mLayer->mpMoneyCostLabel)
        mLayer->mpMoneyCostLabel->setString(commaSeparatedStringWithValue(SaveUser()->getLastBattleSales()) +
                                            "G払って今すぐバトル");
    mLayer->updateTime();
}

void CBattleWindow::show(std::function<void()> onStart) {
    // A second call while the window is open is ignored, so the first callback stays in place.
    if (isActive()) return;
    mOnStart = std::move(onStart);
    CWindowBase::show(true);
}

void CBattleWindow::onWindowShown() {
    // setup has already drawn the time once, so the first tick a second later leaves no gap.
    schedule([this](float) { mLayer->updateTime(); }, kTimeUpdateKey, kTimeUpdateSeconds);
    mLayer->showModeButton();
}

void CBattleWindow::dismiss(bool animated) {
    if (!isActive()) return;
    // The refresh stops before the closing starts, so the battle button is not switched during it.
    unschedule(kTimeUpdateKey);
    CWindowBase::dismiss(animated);
}

void CBattleWindow::onBattleButtonPushed() {
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    // With no sales forecast the window stays open and the callback is kept, so the player can
    // restock and press again.
    if (Savedata()->getSalesPerHour() == 0) {
        ShowMessage("確認", "売上予想が0Gです。\nバトルの前に、料理を\n補充しましょう！");
        return;
    }
    // The callback may release the window, for instance by changing scenes; this reference keeps
    // it valid until dismiss has run.
    Ref<CBattleWindow> keep(this);
    if (mOnStart) mOnStart();
    dismiss(true);
}

void CBattleWindow::onPayMoneyButtonPushed() {
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    const unsigned cost = SaveUser()->getLastBattleSales();
    // Having exactly the cost is enough: 3000G pays a cost of 3000G.
    if (SaveUser()->getMoney() < cost) {
        ShowMessage("資金不足", "お金が足りません。");
        return;
    }
    auto* confirm = MessageWindowOnRunningScene();
    if (!confirm) return;
    confirm->setup("確認", "<c>" + money(cost) + "<c>を支払って、\n今すぐバトルしますか？", "やめとく", nullptr);
    // The button's callback runs after this method has returned, so it holds its own reference to
    // the window.
    Ref<CBattleWindow> self(this);
    // The cost is captured by value, so the amount charged is the one shown in the question. The
    // penalty is cleared before updateTime, which reads it to enable the battle button, and the
    // battle is then started as if that button had been pressed.
    confirm->addButton("バトルする", [self, cost] {
        PlaySe(CVendraSound::SeRegister);
        SaveUser()->subMoney(cost);
        SaveTime()->setBattlePenaltyTime(0);
        if (auto* scene = CBaseScene::getCurrentScene(); scene && scene->getCockpit())
            scene->getCockpit()->updateMoney();
        self->mLayer->updateTime();
        self->onBattleButtonPushed();
    });
    confirm->show(true);
}

void CBattleWindow::onModeButtonPushed() {
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    // The flag changes at once without a question, and the title is then rebuilt from the saved
    // value.
    SaveConfig()->setHardModeEnable(!SaveConfig()->getHardModeEnable());
    mLayer->setupHardButton();
}

void CBattleWindow::onTownInfoButtonPushed() {
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    auto* fair = engine::create<CTownFairWindow>();
    if (!fair || !parent()) return;
    fair->setup(DatabaseTown()->getDataWithID(mTownID), CTownFairWindow::TownFairKindBattle);
    // Added beside this window rather than inside it, which is why a parent is needed.
    parent()->addChild(fair);
    fair->show(nullptr);
}
