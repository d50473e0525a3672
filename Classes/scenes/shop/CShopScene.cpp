/*
 * Runs one chef's stall on top of the save data: a scheduled tick brings visitors, a visitor marks
 * pieces of a dish as sold, and checkoutAutoSell turns those marks into money, happiness and
 * level-ups and lowers the stock. Skills, fever, tutorials, fairs and dish sets hook into that
 * loop by stopping and restarting the visitor timer around their windows and by changing slots
 * through setFood and removeFood. After a change to the table, updateFairState works out the fairs
 * again. setup has to run before the scene is entered, because entering already uses the chef it
 * loads.
 */
#include "Classes/scenes/shop/CShopScene.h"

#include <fmt/format.h>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/fair/CFairMenu.h"
#include "Classes/cockpit/fair/CNewFairWindow.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CTalkData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/window/CAddExpWindow.h"
#include "Classes/scenes/shop/CFeverWindow.h"
#include "Classes/scenes/shop/CMySetWindow.h"
#include "Classes/scenes/shop/CShopLayer.h"
#include "Classes/scenes/shop/CShopMissionWindow.h"
#include "Classes/scenes/shop/CSkillEffect.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {
// The slots the stall has opened so far.
unsigned openSlots() { return std::min<unsigned>(SaveShop()->getDishMax(), CSavedataShop::kSlotCount); }
constexpr const char* kScreenName = "お店画面";
constexpr const char* kSequenceKey = "shop_sequence";
constexpr float kFeverCoinSpread = 2.5f;
constexpr float kPlaceDelay = 0.3f;
constexpr float kHappyPointY = 320;
glm::vec2 happyPoint() { return {ScreenWidthHalf(), kHappyPointY}; }
constexpr const char* kAtlases[] = {"uiAtlas", "foodAtlas", "cockpitAtlas", "skillAtlas"};
// The rate is a fraction and is multiplied by 100 before formatting, so 0.15 reads as +15%.
constexpr const char* kFairBonusMessage = "フェアボーナス 来客数+{:.0f}%！";
constexpr float kFairBonusSeconds = 2;
constexpr const char* kHintLines[] = {"……そうだ！ 今作れる料理で、\n新しい<c>フェア<c>ができるかも！",
                                      "<c>{}<c>なんてどうかな？\n組み合わせを考えてみよう！"};
}  // namespace

bool CShopScene::init() {
    if (!CBaseScene::init()) return false;
    for (const char* atlas : kAtlases) SpriteFrameCache::instance().addAtlas(atlas);
    setTimeEnable(true);
    setCockpitEnable(true);
    setFrameType(FrameTypeScreen);
    mLayer = addSceneLayer<CShopLayer>(*this, "CShopLayer");
    if (!mLayer) return false;
    // Touches that no button and no window takes end here and close the dish window.
    auto* touches = create<TouchListener>();
    touches->swallowTouches = true;
    touches->began = [this](const Touch&) {
        mLayer->dismissDishWindow();
        return true;
    };
    addListener(touches);
    listenForBackKey();
    mSoldOutTimer.interval = kSoldOutInterval;
    return true;
}

// The saved flag makes the chef and the partner take turns: false loads the main character and
// stores true, so the next setup loads the partner and stores false. If the partner is not enabled
// for this category, the flag is reset first and the main character comes each time.
void CShopScene::setup(ShopCategory category) {
    if (!Savedata()->isChefPartnerEnabled(category)) SaveShop()->setCharacterChangeFlag(false);
    const bool main = !SaveShop()->getCharacterChangeFlag();
    mChef = DatabaseCharacter()->getDataWithCategory(category, main);
    mLayer->setup(mChef);
    // Taken here so that the first tick compares against the state the layer was just built with
    // and does not see targets that were already open as a change.
    mMissionReady = SaveShop()->isMissionReady();
    SaveShop()->setCharacterChangeFlag(main);
}

// The parameters are loaded on the first entry and skipped on a return from a pushed scene.
// mEnteredBefore is set when the first transition ends, so here it still tells the two cases
// apart.
void CShopScene::onEnter() {
    const bool again = mEnteredBefore;
    CBaseScene::onEnter();
    if (again) return;
    mLayer->skillGauge().updateParameters(mChef.getShopID());
    // Remembering the bonus already in force keeps the first fair refresh from announcing it; a
    // message comes up once the rate differs from this one.
    mFairBonusRate = Savedata()->getCurrentFairBonusRate();
    CAnalyticsUtility::reportScreen(kScreenName);
}

void CShopScene::onEnterTransitionDidFinish() {
    const bool again = mEnteredBefore;
    CBaseScene::onEnterTransitionDidFinish();
    // Set after the local copy was taken, since the code below still needs to know whether this
    // entry is the first.
    mEnteredBefore = true;
    if (again) {
        // Back from the development scene: the picker that pushed it goes on with its tutorial.
        scheduleOnce(
            [this](float) {
                Node* windows = getCockpit() ? getCockpit()->getWindowNode() : nullptr;
                if (auto* picker = windows ? windows->childByTag<CCookMenu>(kDevelopmentPickerTag) : nullptr)
                    picker->checkTutorial();
            },
            kSequenceKey, 0);
        return;
    }
    restartVisitorTimer();
    scheduleOnce([this](float) { startShopSequence(); }, kSequenceKey, 0);
}

// Decides what greets the player, one thing at a time: a tutorial step that starts here holds back
// the greeting and the hints. The fair hint comes last, and its saved flag stays set if the
// development hint goes first, so it can still appear on a later visit.
void CShopScene::startShopSequence() {
    const bool stepStarted = checkTutorial();
    // Pieces sold while the player was away are settled once the story tutorial is over, even when a
    // later tutorial step has just started; left unsettled, the next change of a slot would lose them.
    if (stepStarted && !Savedata()->isStoryTutorialFinished()) return;
    checkoutAutoSell();
    if (stepStarted) return;
    showEnterMessage();
    updateFairState(0);
    if (!Savedata()->isStoryTutorialFinished()) return;
    if (Savedata()->showTutorialIfNeeded(kTutorialDevelopHint)) return;
    checkFairHint();
}

bool CShopScene::inFever() const { return SaveChef()->isSkillEffecting(mChef.getShopID()); }

// Starts the arrivals afresh with the interval that fits the present state, so call it after
// anything that begins or ends a fever. Time already waited for the next visitor is dropped.
// During the story tutorial it leaves the timer stopped unless a fever is running, so nothing
// sells behind the tutorial's back.
void CShopScene::restartVisitorTimer() {
    stopVisitorTimer();
    if (!Savedata()->isStoryTutorialFinished() && !inFever()) return;
    mVisitorTimer = CTimer{};
    mVisitorTimer.interval =
        inFever() ? kFeverVisitorInterval : kVisitorIntervalFactor * Savedata()->getVisitorInterval();
    schedule([this](float dt) { tick(dt); }, kUpdateKey);
    mVisitorsRunning = true;
}

// Halts the whole tick, not just the visitors: the sold-out message and the check for new sales
// targets wait as well until restartVisitorTimer is called.
void CShopScene::stopVisitorTimer() {
    unschedule(kUpdateKey);
    mVisitorsRunning = false;
}

void CShopScene::tick(float dt) {
    mVisitorTimer.update(dt);
    // The check for a positive interval avoids a division by zero and means that no visitors come
    // without one. Elapsed time is set to zero rather than reduced by the interval, so a long
    // frame brings one visitor: one second at the fever interval of about 0.27 gives one arrival,
    // not three.
    if (mVisitorTimer.interval > 0 && mVisitorTimer.elapsed / mVisitorTimer.interval >= 1) {
        mVisitorTimer.elapsed = 0;
        onVisitorArrived();
    }
    // While the stall is sold out the line is repeated every three seconds. A sale sets this timer
    // back, so the line does not follow right behind the last piece sold.
    mSoldOutTimer.update(dt);
    if (mSoldOutTimer.elapsed / kSoldOutInterval >= 1) {
        mSoldOutTimer.elapsed = 0;
        if (SaveShop()->isSoldOut()) showSoldOutMessage();
    }
    // A new day draws new sales targets while the stall is open: the button offers them at once, not on the next
    // visit (targets just paid leave it as it is, to show the day's result). During the story tutorial the stall's
    // buttons are the tutorial's.
    const bool ready = SaveShop()->isMissionReady();
    // Acts on the change from not ready to ready, not on the state itself, so the button is
    // refreshed once and not on every tick.
    if (ready && !mMissionReady && Savedata()->isStoryTutorialFinished()) mLayer->refreshMission();
    mMissionReady = ready;
}

// Picks a slot, lets the save data decide what the visitor does, and settles a sale at once. The
// fever state is read once at the start, because the calls further down can change it and this
// visitor still has to count as a fever visitor.
void CShopScene::onVisitorArrived() {
    const ShopCategory category = mChef.getShopID();
    const bool fever = inFever();
    VisitorCategory kind = VisitorCategoryAny;
    int slot = -1;
    if (fever) {
        kind = DatabaseMainCharacter()->getDataWithCategory(category).getSkillTarget();
        slot = Savedata()->getRandomFoodSetIndexToSell(kind);
    }
    // A negative slot means that nothing suitable is on sale. In a fever the skill's target group
    // is tried first; if it finds nothing, a slot is drawn for any visitor, while kind stays the
    // target group. If that fails too, the visitor leaves no trace.
    if (slot < 0) slot = Savedata()->getRandomFoodSetIndexToSell(VisitorCategoryAny);
    if (slot < 0) return;
    const VisitorResult result = Savedata()->onVisitorArrived(kind, slot, 1, fever, false);
    if (result == VisitorResultSold) {
        checkoutAutoSell();
        showSellMessage();
        mSoldOutTimer.elapsed = 0;
    }
    if (!fever || (result != VisitorResultSold && result != VisitorResultCounted)) return;
    Savedata()->onEffectSkill(category);
    // inFever() is read again inside, after onEffectSkill, so the timer takes the fever interval
    // or the normal one according to what that call left behind.
    restartVisitorTimer();
    CBaseScene::playHomeBgm();
    mLayer->skillGauge().updateParameters(category);
    checkSkillExp();
}

// A full gauge starts the chef's own skill; below that the fever window is offered, whose callback
// starts the egg variant. Presses during a fever or while the cut-in still exists are ignored, so
// two skills cannot overlap.
void CShopScene::onSkillButtonPushed() {
    const ShopCategory category = mChef.getShopID();
    if (inFever() || mSkillEffect.get()) return;
    PlaySe(CVendraSound::SeClick);
    dismissArrow();
    if (Savedata()->getSkillPointRate(category) >= 1) {
        startSkill(false);
        return;
    }
    openFeverWindow();
}

void CShopScene::openFeverWindow() {
    auto* cockpit = getCockpit();
    auto* window = create<CFeverWindow>();
    if (!cockpit || !window) return;
    window->setup(mChef.getShopID(), true);
    cockpit->addChild(window);
    window->setFeverCallback([this] {
        if (auto* bar = getCockpit()) bar->updateEgg();
        startSkill(true);
    });
    window->show(true);
}

// Both variants play the cut-in with the visitor timer stopped, and each cut-in callback starts it
// again. The egg variant refills the table now and sells it all when the cut-in ends; the normal
// one starts a timed fever and lets visitors do the buying.
void CShopScene::startSkill(bool egg) {
    const ShopCategory category = mChef.getShopID();
    auto* effect = create<CSkillEffect>();
    mSkillEffect = effect;
    // In the window node, so that the bar's buttons are locked until the cut-in has ended.
    if (Node* windows = getCockpit() ? getCockpit()->getWindowNode() : nullptr) {
        windows->addChild(effect);
    } else {
        addChild(effect, kTopZOrder);
    }
    if (egg) {
        const unsigned slots = openSlots();
        unsigned pieces = 0;
        for (unsigned slot = 0; slot < slots; ++slot) {
            // Empty slots are neither refilled nor counted. With three dishes set out and a stock
            // limit of 20, pieces ends at 60. The refill goes through setFood, so unsold pieces
            // are refunded and the full stock is paid for.
            if (SaveShop()->getFoodSet(slot).foodID == 0) continue;
            onFoodAddButtonPushed(slot);
            pieces += SaveShop()->getStockMax();
        }
        // The slot count is handed on so that the sale at the end covers the same slots as the
        // refill.
        effect->show(mChef.getID(), 0, [this, category, slots] { finishEggFever(category, slots); });
        // Every piece of the refilled stock counts as a visitor.
        SaveShop()->addVisitorCount(pieces);
        SaveLog()->addSpecialSkillCount(1);
    } else {
        // Read before onStartSkill, so the cut-in is given the level the chef had when the button
        // was pressed.
        const unsigned level = SaveChef()->getLevel(category);
        Savedata()->onStartSkill(category);
        mLayer->skillGauge().updateParameters(category);
        effect->show(mChef.getID(), level, [this, category] {
            PlayBgm(CVendraSound::BgmFever);
            restartVisitorTimer();
            mLayer->skillGauge().updateParameters(category);
        });
    }
    stopVisitorTimer();
}

// Marks the remaining stock of each filled slot as sold and then settles everything in one
// checkout, so the money, happiness and level-ups take the same path as ordinary sales.
void CShopScene::finishEggFever(ShopCategory category, unsigned slots) {
    // The egg fever sells everything but gives no skill points.
    const unsigned points = SaveChef()->getSkillPoint(category);
    const VisitorCategory kind = DatabaseMainCharacter()->getDataWithCategory(category).getSkillTarget();
    for (unsigned slot = 0; slot < slots; ++slot) {
        const auto set = SaveShop()->getFoodSet(slot);
        if (set.foodID != 0) Savedata()->onAutoSell(kind, slot, set.getLeftStock(), false);
    }
    // Put back before the checkout, because the checkout ends by refreshing the skill gauge.
    SaveChef()->setSkillPoint(category, points);
    checkoutAutoSell();
    restartVisitorTimer();
    CBaseScene::playHomeBgm();
    PlaySe(CVendraSound::SeGong);
    if (!SaveUser()->getTutorialFinished(kTutorialEggFever))
        blockTouch(kEggFeverTutorialDelay, [] { Savedata()->showTutorialIfNeeded(kTutorialEggFever); });
}

// Opens the experience window if a skill has left some waiting and returns whether it did. The
// amount grows with the level: at level 4 it is 4 * 5 + 35 = 55. In the story tutorial, closing
// the window moves on to the next step.
bool CShopScene::checkSkillExp() {
    const ShopCategory category = mChef.getShopID();
    if (!SaveChef()->isSkillExpWaiting(category)) return false;
    // Cleared before the window opens, since a fever visitor can reach this method twice, once
    // through the checkout and once directly; the second call then finds nothing waiting.
    SaveChef()->setSkillExpWaiting(category, false);
    const unsigned level = SaveChef()->getLevel(category);
    auto* cockpit = getCockpit();
    auto* window = CAddExpWindow::create();
    if (!cockpit || !window) return false;
    window->setup(mChef.getID(), level * kSkillExpPerLevel + kSkillExpBase);
    cockpit->addChild(window);
    window->show([this] {
        if (!Savedata()->isStoryTutorialFinished()) checkTutorial();
    });
    return true;
}

// Settles the sold marks of the open slots: pays for them, takes them off the stock and resets
// them to zero. Since the marks are cleared, a second call straight afterwards does not pay for
// the same pieces again. It serves single visitors, the egg fever and the sales made while the
// player was away.
void CShopScene::checkoutAutoSell() {
    bool madeMoney = false;
    bool ranOut = false;
    for (unsigned slot = 0; slot < openSlots(); ++slot) {
        CSavedataShop::FoodSet set = SaveShop()->getFoodSet(slot);
        if (set.foodID == 0) continue;
        const unsigned money = Savedata()->onSellFoodAtDish(slot, set.sold);
        // Read again because the local copy dates from before the payment; writing that one back
        // would undo whatever the call stored in the slot.
        set = SaveShop()->getFoodSet(slot);
        // The counts are unsigned, so the comparison keeps the result from wrapping: 5 in stock
        // and 7 sold gives 0, not a huge number.
        set.stock = set.stock > set.sold ? set.stock - set.sold : 0;
        set.sold = 0;
        SaveShop()->setFoodSet(slot, set);
        // A dish that has run out keeps its foodID with a stock of 0. Only the remaining stock is
        // looked at, so a dish that ran out earlier also asks for the fair refresh below.
        if (set.stock == 0) ranOut = true;
        if (money == 0) continue;
        madeMoney = true;
        mLayer->updateDish(slot);
        mLayer->dish(slot).pop();
        if (auto* cockpit = getCockpit(); cockpit && mLayer->dish(slot).node()) {
            const bool fever = SaveChef()->isSkillEffecting(SaveShop()->getChef());
            Node* node = mLayer->dish(slot).node();
            cockpit->popMoneyIcon(money, node->convertToWorldSpace(node->anchorPointInPoints()),
                                  fever ? kFeverCoinSpread : 1.0f);
        }
    }
    if (madeMoney) {
        PlaySe(CVendraSound::SeRegister);
        const unsigned count = SaveShop()->getAutoSellsCount();
        // Every ten pieces give one happiness and the remainder is kept for later sales: a count
        // of 37 pays 3 and leaves 7.
        if (count / kPiecesPerHappy > 0) {
            SaveUser()->addHappy(count / kPiecesPerHappy);
            SaveShop()->setAutoSellsCount(count % kPiecesPerHappy);
            if (auto* cockpit = getCockpit()) cockpit->popHappyIcon(count / kPiecesPerHappy, happyPoint());
        }
        CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementSales));
    }
    // Level-ups are handled first, and the skill experience follows as their continuation, even
    // when no dish has levelled up.
    checkFoodLevelUp([this] { checkSkillExp(); });
    mLayer->skillGauge().updateParameters(mChef.getShopID());
    if (ranOut) updateFairState(0);
}

// Rewards the dishes waiting in the save data's level-up list, ten happiness for each, so two
// dishes give 20. The continuation is called directly in both cases, before this method returns.
void CShopScene::checkFoodLevelUp(const std::function<void()>& then) {
    auto& ids = Savedata()->getLevelUpFoodIDs();
    if (ids.empty()) {
        then();
        return;
    }
    for (unsigned id : ids) {
        for (unsigned slot = 0; slot < openSlots(); ++slot)
            if (SaveShop()->getFoodSet(slot).foodID == id) mLayer->dish(slot).showLevelUpEffect();
    }
    SaveUser()->addHappy(kHappyPerLevelUp * static_cast<unsigned>(ids.size()));
    if (auto* cockpit = getCockpit()) cockpit->popHappyIcon(kHappyPerLevelUp * unsigned(ids.size()), happyPoint());
    PlaySe(CVendraSound::SeCall);
    // ids refers to the saved list itself, so this empties it and the same level-ups are not
    // rewarded at the next checkout. It has to come after the reward, which is worked out from the
    // list's size.
    ids.clear();
    CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementLevelUp));
    then();
}

// Starts the first unfinished step and returns true if there was one to start; callers use that to
// hold back their own messages or the visitor timer. The story steps come first in array order, so
// the later ones are not reached until all of those are finished.
bool CShopScene::checkTutorial() {
    auto finished = [](unsigned tutorial) { return SaveUser()->getTutorialFinished(tutorial); };
    // The story tutorial's steps in the stall: each leads the player to the one button that moves the story on.
    for (unsigned tutorial : kStoryTutorialSteps) {
        if (finished(tutorial)) continue;
        // The leaving step keeps the bar's buttons usable; the other story steps lock them so that
        // the player stays with the button being pointed out.
        const bool lockCockpit = tutorial != kTutorialLeave;
        Savedata()->showTutorialIfNeeded(tutorial, [this, tutorial, lockCockpit] {
            if (lockCockpit) disableCockpitButtons();
            mLayer->tutorialControl(tutorial);
        });
        return true;
    }
    // Needs at least three opened slots and a fair that the visible dishes can make. With the
    // slots open but no such fair, the method stops here, so the dish-set step waits its turn;
    // with fewer slots this step is passed over for now.
    if (!finished(kTutorialFair) && SaveShop()->getDishMax() > 2) {
        if (Savedata()->getReadyFairIDs(SaveFood()->getVisibleIDs()).empty()) return false;
        Savedata()->showTutorialIfNeeded(kTutorialFair);
        return true;
    }
    if (!finished(kTutorialMySet)) {
        // The dish-set step waits until the table holds a fair.
        if (Savedata()->getCurrentFairIDs().empty()) return false;
        Savedata()->showTutorialIfNeeded(kTutorialMySet, [this] { showMySetButton(); });
        return true;
    }
    // Closing the game during the dish-set script marks 28 but never shows 29, which would lock the dish sets for
    // good: the entry picks the step up where it stopped.
    if (!finished(kTutorialMySetPages)) {
        showMySetButton();
        return true;
    }
    return false;
}

void CShopScene::showMySetButton() {
    mLayer->growMySetButton();
    blockTouch(kMySetBlockSeconds, [] { Savedata()->showTutorialIfNeeded(kTutorialMySetPages); });
}

// Does nothing if this character has no line for the kind and value, so the random pick below is
// not made from an empty selection.
void CShopScene::showLine(unsigned kind, unsigned value, bool force) {
    auto talk = static_cast<CShopTalkData::Kind>(kind);
    if (DatabaseShopTalk()->getDataWithParameters(getCharacterNo(), talk, value).empty()) return;
    mLayer->showMessage(DatabaseShopTalk()->getRandomDataWithParameters(getCharacterNo(), talk, value), force);
}

void CShopScene::showEnterMessage() {
    showLine(CShopTalkData::KindOpen, Savedata()->getFriendshipRankWithNo(getCharacterNo()), true);
}

void CShopScene::showSellMessage() {
    if (inFever()) {
        showLine(CShopTalkData::KindFever, 0, false);
    } else {
        showLine(CShopTalkData::KindSold, Savedata()->getFriendshipRankWithNo(getCharacterNo()), false);
    }
}

void CShopScene::showSoldOutMessage() { showLine(CShopTalkData::KindSoldOut, 0, false); }

// Replaces whatever is in the slot and charges for the new stock. removeFood goes first so that
// the old pieces are refunded: with 4 left at a cost of 10 and a refill to 20, the player gets 40
// back and pays 200. The sold count starts at 0, so sales must be settled before the slot is
// changed.
void CShopScene::setFood(unsigned slot, const CFoodData& food, unsigned stock, float delay, bool pop) {
    removeFood(slot);
    SaveShop()->setFoodSet(slot, {food.getID(), food.getPopularity(), stock, 0});
    if (pop) {
        mLayer->dish(slot).pop();
    } else {
        mLayer->dish(slot).place(delay);
    }
    SaveUser()->subMoney(stock * food.getNeoStuffCost());
    if (auto* cockpit = getCockpit()) cockpit->updateMoney();
}

// Empties the slot and refunds the unsold pieces at their material cost. An empty slot returns
// early, which lets callers clear slots without checking them first.
void CShopScene::removeFood(unsigned slot) {
    const auto set = SaveShop()->getFoodSet(slot);
    if (set.foodID == 0) return;
    const unsigned refund = set.getLeftStock() * DatabaseFood()->getDataWithID(set.foodID).getNeoStuffCost();
    SaveUser()->addMoney(refund);
    if (refund > 0)
        if (auto* cockpit = getCockpit()) cockpit->updateMoney();
    SaveShop()->setFoodSet(slot, {});
}

void CShopScene::onFoodAddButtonPushed(unsigned slot) {
    // A copy is needed here, because setFood empties the slot before it writes the new stock.
    const auto set = SaveShop()->getFoodSet(slot);
    if (set.foodID == 0) return;
    setFood(slot, DatabaseFood()->getDataWithID(set.foodID), SaveShop()->getStockMax(), 0, true);
    mLayer->updateDish(slot);
    updateFairState(0);
    if (!Savedata()->isStoryTutorialFinished()) {
        dismissArrow();
        checkTutorial();
    }
}

void CShopScene::setCoveredByWindow(bool covered) { mLayer->setCovered(covered); }

void CShopScene::onFoodChangeButtonPushed(unsigned slot) {
    PlaySe(CVendraSound::SeClick);
    Node* windows = getCockpit() ? getCockpit()->getWindowNode() : nullptr;
    if (!windows) return;
    auto* picker = create<CCookMenu>();
    picker->setParentScene(this);
    picker->setup(CCookMenu::Kind::Dish, SaveShop()->getFoodSet(slot).foodID);
    // A dish with ID 0 stands for taking the slot's dish away. The fair refresh waits 0.6 seconds,
    // longer than the 0.3 second delay with which the new dish is placed.
    picker->foodDecideCallback = [this, slot](const CFoodData& food, unsigned count) {
        if (food.getID() != 0) {
            setFood(slot, food, count, kPlaceDelay, false);
        } else {
            removeFood(slot);
        }
        mLayer->updateDish(slot);
        mLayer->dismissDishWindow();
        updateFairState(kPickerFairDelay);
    };
    picker->dismissCallback = [this] {
        // If closing the picker starts a story step, the visitors stay stopped; otherwise the
        // sales that were halted when the picker opened go on.
        if (!Savedata()->isStoryTutorialFinished() && checkTutorial()) return;
        restartVisitorTimer();
    };
    windows->addChild(picker);
    picker->show();
    stopVisitorTimer();
    dismissArrow();
}

void CShopScene::onDevelopmentButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    Node* windows = getCockpit() ? getCockpit()->getWindowNode() : nullptr;
    if (!windows) return;
    auto* picker = create<CCookMenu>();
    picker->setTag(kDevelopmentPickerTag);
    picker->setParentScene(this);
    picker->setup(CCookMenu::Kind::Develop);
    // After the story tutorial a later step may start here too; the stall must not stop selling for it.
    picker->dismissCallback = [this] {
        const bool stepStarted = checkTutorial();
        if (!stepStarted || Savedata()->isStoryTutorialFinished()) restartVisitorTimer();
        mLayer->setupNew();
    };
    windows->addChild(picker);
    picker->show();
    stopVisitorTimer();
    dismissArrow();
}

void CShopScene::onAllRemoveButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    for (unsigned slot = 0; slot < openSlots(); ++slot) removeFood(slot);
    mLayer->updateDishes();
    // One refresh after the loop is enough, since the fairs depend on the table as a whole.
    updateFairState(0);
}

void CShopScene::onPictureButtonPushed() {
    if (!Savedata()->isStoryTutorialFinished()) return;
    PlaySe(CVendraSound::SeClick);
    mLayer->dismissDishWindow();
    showEnterMessage();
}

void CShopScene::disableCockpitButtons() {
    if (auto* cockpit = getCockpit()) cockpit->disableAllButtons();
}

void CShopScene::onBackButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    changeScene(CHomeScene::create());
}

void CShopScene::onEnterBackground() { Savedata()->startAutoSell(); }

void CShopScene::onResumeFromBackground() {
    // The order matters: the checkout settles what the slots already hold as sold, so the
    // background sale has to be finished first.
    Savedata()->finishAutoSell();
    checkoutAutoSell();
}

// ---- fairs

void CShopScene::updateFairState(float delay) {
    blockTouch(delay, [this] { refreshFairState(); });
}

// Compares the fairs on the table with what the player has already seen. New ones are announced
// first and this method leaves early; showNewFair asks for another refresh after the last window,
// and that pass shows the boards and the bonus.
void CShopScene::refreshFairState() {
    mFairIDs = Savedata()->getCurrentFairIDs();
    std::vector<unsigned> fresh;
    for (unsigned id : mFairIDs) {
        if (SaveFair()->isVisible(id)) continue;
        // Marked as seen before the announcement, so the refresh that follows the windows finds
        // nothing new and the cycle ends.
        SaveFair()->setVisible(id, true);
        fresh.push_back(id);
    }
    // The announcements come first; the boards follow once the last one is closed.
    if (!fresh.empty()) {
        showNewFair(std::move(fresh));
        return;
    }
    mLayer->showFairs(mFairIDs);
    mLayer->startStateEffects();
    const float rate = Savedata()->getCurrentFairBonusRate();
    // The exact comparison works because the stored value is an unchanged copy of an earlier rate.
    // A drop to zero is stored without a message, so the same bonus is announced again when it
    // returns.
    if (rate != mFairBonusRate) {
        if (rate > 0) {
            ShowInstantMessageKind(CInstantMessageWindow::KindNews, fmt::format(kFairBonusMessage, rate * 100), 0,
                                   kFairBonusSeconds);
            for (unsigned type : {kAchievementFairBonus, kAchievementFairBonusHigh})
                CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(type));
        }
        mFairBonusRate = rate;
    }
    const CTownData town = DatabaseTown()->getDataWithID(SaveUser()->getTown());
    // Counts the current fairs that this town favours: with fairs 3, 7 and 9 on the table and a
    // town that favours 7, it passes 1. With no match it passes 0.
    showConfetti(unsigned(
        std::count_if(mFairIDs.begin(), mFairIDs.end(), [&town](unsigned id) { return town.containsBonusFair(id); })));
}

// Works through the list one window at a time; closing a window calls this again with the rest.
// For {3, 7} it shows 3, then 7, then runs with an empty list, which checks the tutorials, since a
// new fair can make a step due, and refreshes the fairs.
void CShopScene::showNewFair(std::vector<unsigned> fairIDs) {
    if (fairIDs.empty()) {
        checkTutorial();
        updateFairState(0);
        return;
    }
    const unsigned first = fairIDs.front();
    fairIDs.erase(fairIDs.begin());
    auto* cockpit = getCockpit();
    auto* window = create<CNewFairWindow>();
    Node* windows = cockpit ? cockpit->getWindowNode() : nullptr;
    if (!windows || !window) return;
    windows->addChild(window);
    window->setup(DatabaseFair()->getDataWithID(first));
    window->show([this, rest = std::move(fairIDs)] { showNewFair(rest); });
}

void CShopScene::checkFairHint() {
    if (!SaveFair()->getHintOpenFlag()) return;
    if (const unsigned id = Savedata()->openFairHintRandomly(); id != 0) {
        if (auto* talk = TalkWindowOnRunningScene()) {
            const std::string name = SaveUser()->getName();
            const std::string fair = DatabaseFair()->getDataWithID(id).getName();
            talk->setup(0,
                        {CTalkWindow::MessageUnit{name, kHintLines[0], nullptr},
                         CTalkWindow::MessageUnit{name, fmt::format(fmt::runtime(kHintLines[1]), fair), nullptr}},
                        nullptr);
            talk->show(true);
        }
    }
    // Cleared even if no fair could be hinted at, so one set flag gives one attempt.
    SaveFair()->setHintOpenFlag(false);
}

void CShopScene::onFairButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    auto* cockpit = getCockpit();
    Node* windows = cockpit ? cockpit->getWindowNode() : nullptr;
    auto* menu = create<CFairMenu>();
    if (!windows || !menu) return;
    menu->setParentScene(this);
    menu->setup();
    menu->dismissCallback = [this] {
        restartVisitorTimer();
        mLayer->setupNew();
    };
    menu->fairDecideCallback = [this](const std::set<unsigned>& foods) { placeFairFoods(foods); };
    windows->addChild(menu);
    menu->show(true);
    stopVisitorTimer();
}

// Puts each dish with a full stock into the first empty open slot; dishes already on the table
// stay. The delays make them land one after another: 0.3, 0.4 and 0.5 seconds for three dishes,
// with the fair refresh at 0.7.
void CShopScene::placeFairFoods(const std::set<unsigned>& foodIDs) {
    unsigned turn = 0;
    for (unsigned id : foodIDs) {
        for (unsigned slot = 0; slot < openSlots(); ++slot) {
            if (SaveShop()->getFoodSet(slot).foodID != 0) continue;
            setFood(slot, DatabaseFood()->getDataWithID(id), SaveShop()->getStockMax(),
                    float(turn) * kFairPlaceStep + kFairPlaceDelay, false);
            mLayer->updateDish(slot);
            break;
        }
        // A dish that finds no empty slot still takes its turn, so the others keep their beat.
        ++turn;
    }
    mLayer->dismissDishWindow();
    updateFairState(float(turn) * kFairPlaceStep + kFairRefreshDelay);
}

void CShopScene::onFairInfoButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    openTownFairWindow();
    if (!SaveUser()->getTutorialFinished(kTutorialFairInfo))
        blockTouch(kFairInfoTutorialDelay, [] { Savedata()->showTutorialIfNeeded(kTutorialFairInfo); });
}

// ---- dish sets and missions

void CShopScene::onMySetButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    auto* cockpit = getCockpit();
    auto* window = create<CMySetWindow>();
    if (!cockpit || !window) return;
    cockpit->addChild(window);
    window->setup();
    window->setApplyCallback([this](const CSavedataMySet::Unit& unit) { applyMySet(unit); });
    window->show(true);
}

// Clears the whole table before setting anything out, so the refunds are credited before the first
// new dish is paid for. Each dish keeps its position from the set, and an ID of 0 leaves a gap.
// The delay follows the slot number: slot 4 lands after 4 * 0.05 + 0.1 = 0.3 seconds.
void CShopScene::applyMySet(const CSavedataMySet::Unit& unit) {
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) removeFood(slot);
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount && slot < unit.foods.size(); ++slot) {
        const unsigned id = unit.foods[slot];
        if (id == 0) continue;
        // A dish no longer on the menu leaves its slot empty.
        if (const unsigned count = Savedata()->getMakableFoodCount(id); count > 0)
            setFood(slot, DatabaseFood()->getDataWithID(id), count, float(slot) * kMySetPlaceStep + kMySetPlaceDelay,
                    false);
    }
    mLayer->updateDishes();
    updateFairState(kMySetFairDelay);
    blockTouch(kMySetFairDelay, nullptr);
}

void CShopScene::onMissionButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    // Opening the window counts as having seen the targets, so the new mark goes as soon as the
    // button is pressed, whether or not they have been reached.
    SaveShop()->setMissionNew(false);
    auto* cockpit = getCockpit();
    auto* window = create<CShopMissionWindow>();
    if (!cockpit || !window) return;
    window->setup();
    cockpit->addChild(window);
    window->show(true);
}
