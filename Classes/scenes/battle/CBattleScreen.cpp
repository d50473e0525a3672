/*
 * Plays one battle from the opening window to the result handed back to the caller. CBattleScreen
 * loads the pictures and owns the layer; the layer keeps both sales totals, which grow as visitors
 * buy, and drives the gauge from them. A 1 s schedule advances the clock, whose events start the
 * two skill turns or the end of the time. Each stage starts the next through an action or
 * callback, so a stage that can't show its node must still call onward or the battle stops there.
 * The totals are final only once the last visitor has left.
 */
#include "Classes/scenes/battle/CBattleScreen.h"

#include "Classes/cockpit/effect/CPopEffect.h"
#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/battle/CBattleVisitor.h"
#include "Classes/scenes/battle/CSkillCutIn.h"
#include "Classes/scenes/map/CTownInformationCell.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr const char* kDisplayFont = "AokaneStd-EB.otf";
constexpr const char* kBattleAtlas = "battleAtlas";
constexpr const char* kSkillAtlas = "skillAtlas";
constexpr const char* kFireworksAtlases[] = {"fireworksAtlas-1", "fireworksAtlas-2"};
constexpr unsigned kFireworkFrames = 30;
constexpr float kFireworkFrameSeconds = 0.02f;
constexpr Color3B kFireworkTint{255, 255, 180};
constexpr float kFireworkSpreadX = 200;
constexpr float kFireworkRise = 200;
constexpr float kFireworkSpreadY = 300;
constexpr float kFireworkPitch = 2;
// Launch times in seconds from the start of showTreeGrowEffet; the last firework goes up one
// second before the tree grows at 3.5.
constexpr float kFireworkTimes[] = {0, 1, 1.5f, 2.5f};
constexpr unsigned kCrackerFrames = 13;
constexpr float kBoardRise = 150;
constexpr int kResultPictureTag = 1;
constexpr float kPanelDrop = 200;
constexpr float kBoardOpenSeconds = 0.2f;
constexpr float kPanelOpenDelay = 0.5f;
constexpr float kRankUpDelay = 0.5f;
constexpr float kBoardHoldSeconds = 4;
constexpr float kBoardCloseSeconds = 0.2f;
constexpr float kCrackerFrameSeconds = 0.05f;
constexpr float kCrackerFadeSeconds = 0.2f;
constexpr Color4B kOutline{0x5A, 0x34, 0x26, 255};  // ink: the look has no black
constexpr Color4B kTimerAlarm{0xE8, 0x60, 0x4C, 255};
constexpr float kOutlineWidth = 4;
constexpr unsigned kTimerAlarmSeconds = 3;
constexpr float kDigitOffset = 18;
constexpr float kDigitSize = 50;

constexpr unsigned kPlayerFigure = 7;
constexpr unsigned kRivalFigure = 301;
constexpr float kFigureScale = 0.5f;
constexpr int kHolderTag = 1;
constexpr int kBouncerTag = 2;
constexpr float kBounceScale = 2.2f;
// The shops' bouncing pictures rest at scale 2, not 1. Both bounce steps set absolute scales, so a
// purchase in the middle of a bounce still ends at rest size.
constexpr float kRestScale = 2.0f;
constexpr float kBounceSeconds = 0.1f;
constexpr float kWagonFrameSeconds = 0.2f;
constexpr float kCoinScale = 0.75f;

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.1f;
constexpr unsigned kFirstBattleTutorial = 19;
constexpr unsigned kFirstBattleTutorialPage = 8;

constexpr int kBalloonTag = 1;
constexpr int kBalloonButtonTag = 2;
// The same number as the button's tag is no clash: the button is looked up under the balloon
// picture, the text under the balloon node around it.
constexpr int kBalloonTextTag = 2;
constexpr float kBalloonBaseScale = 0.2f;
// The balloon's size is 0.2 + level * 0.0625: 0.2625 at level 1 and 0.7 at level 8.
constexpr float kBalloonScalePerLevel = 0.0625f;
constexpr float kBalloonGrowth = 1.2f;
constexpr float kBalloonPopSeconds = 0.2f;
constexpr float kBalloonBurstSeconds = 0.2f;
constexpr float kBalloonFadeSeconds = 0.2f;
constexpr float kMusicFadeSeconds = 1;
constexpr float kCallMessageSeconds = 1;
constexpr float kCallMessageDrop = 240;
constexpr float kCallMessageShownSeconds = 2;
constexpr float kBurstGain = 0.65f;
constexpr unsigned kRivalSkillVisitors = 20;
constexpr unsigned kPlayerSkillVisitors = 30;
constexpr unsigned kRivalSkillEvent = 80;
constexpr unsigned kPlayerSkillEvent = 81;
// invokeVendraSkill finds the dimmed frame by this name, as the frame is made in an earlier step
// and kept in no member.
constexpr const char* kSkillDimName = "skillDim";

constexpr std::uint8_t kDimOpacity = 100;
constexpr float kDimSeconds = 0.1f;
constexpr float kUndimSeconds = 0.2f;
// Kept apart from kResultPictureTag, because the dim layer and the result picture are children of
// the same frame.
constexpr int kDimTag = 100;

constexpr const char* kStartTitle = "ファン争奪バトル";
constexpr const char* kStartWord = "開始";
constexpr float kStartTitleRise = 120;
constexpr float kStartWordDrop = 150;
constexpr float kLetterSeconds = 0.15f;
constexpr float kLetterPopSeconds = 0.1f;
constexpr float kLetterStartScale = 4;
constexpr float kStartWordDelay = 0.5f;
constexpr float kStartHoldSeconds = 2.5f;
constexpr float kStartSlideSeconds = 0.2f;
constexpr float kLetterGain = 0.5f;

constexpr float kTimeUpRise = 20;
constexpr float kTimeUpSlideSeconds = 0.1f;
constexpr float kTimeUpHoldSeconds = 2;
constexpr float kTimeUpAfterSeconds = 0.5f;
constexpr float kWaitSeconds = 0.5f;

constexpr float kPopGrowSeconds = 0.5f;
constexpr float kWinHoldSeconds = 1;
constexpr float kWinAfterSeconds = 0.2f;
constexpr float kGaugeSquashSeconds = 0.3f;
constexpr float kPanelSquashDelay = 0.5f;
constexpr float kTreeSequenceDelay = 0.5f;
// This and the next two times count from the start of the tree sequence, so the code waits for
// their differences: 3.5 s, then 2 s, then 0.5 s.
constexpr float kTreeGrowAt = 3.5f;
constexpr float kHomeMusicAt = 5.5f;
constexpr float kResultAt = 6;
constexpr float kLoseHoldSeconds = 3.5f;

// Every node of a timed effect says its time as a sentence; `after` is the delay before the work.
Ref<Action> after(float seconds, std::function<void()> work) { return sequence(delay(seconds), call(std::move(work))); }

Label* displayLabel(const std::string& text, float size) {
    auto* label = create<Label>(text, kDisplayFont, size);
    // Callers have to expect null here; showStartEffect, for one, then begins the battle without
    // the lettering.
    if (!label) return nullptr;
    label->enableOutline(kOutline, kOutlineWidth);
    label->setColor({255, 255, 255});
    return label;
}

// Letters of a label come up one after another from scale 4; `done` after the last.
void popLetters(Label& label, float start, const std::function<void()>& each) {
    for (std::size_t index = 0; index < label.characterCount(); ++index) {
        Sprite* letter = label.letter(index);
        // A character without a sprite is skipped but keeps its 0.15 s slot, so the letters after
        // it still come on time.
        if (!letter) continue;
        letter->setScale(kLetterStartScale);
        letter->setOpacity(0);
        // The letter at index 4 starts 0.6 s after `start` and is full size 0.1 s later; `each`
        // runs at that point for every letter shown, not just for the last.
        letter->runAction(sequence(delay(start + float(index) * kLetterSeconds),
                                   spawn(fadeTo(kLetterPopSeconds, 255), scaleTo(kLetterPopSeconds, 1.0f)),
                                   call(each)));
    }
}
}  // namespace

// ---- fireworks

void CBattleFireworks::launch(Node& parent) {
    auto* fireworks = engine::create<CBattleFireworks>();
    fireworks->mSprite = Sprite::createWithFrameName("battle_fireworks_0.png");
    if (!fireworks->mSprite) return;
    fireworks->setPosition(CRandom::makeRandomAround(ScreenWidthHalf(), kFireworkSpreadX),
                           CRandom::makeRandomAround(ScreenHeightHalf() + kFireworkRise, kFireworkSpreadY));
    fireworks->mSprite->setColor(kFireworkTint);
    fireworks->addChild(fireworks->mSprite);
    parent.addChild(fireworks, 1);
    // The node removes itself when the sprite's animation ends, so nobody has to keep track of a
    // launched firework. The raw pointer holds because the sprite running the action is that
    // node's child.
    fireworks->mSprite->runAction(
        sequence(animate(numberedFrames("battle_fireworks_", 0, kFireworkFrames), kFireworkFrameSeconds),
                 call([fireworks] { fireworks->removeFromParent(); })));
    PlaySePitch(CVendraSound::SeExplosion, kFireworkPitch, 1);
}

// ---- gauge

void CBattleGauge::setRootNode(Node* node) {
    root = node;
    // Without a root the bar and labels aren't looked up; the setters and the wave test their own
    // pointers, so a layout that lacks one of them only loses that part of the display.
    if (!root) return;
    bar = root->childByTag<Sprite>(TagBar);
    player = root->childByTag<Label>(TagPlayer);
    rival = root->childByTag<Label>(TagRival);
    if (Node* timer = root->childByTag(TagTimer)) {
        for (int index = 0; index < 2; ++index) {
            digits[index] = createLabel();
            if (!digits[index]) continue;
            // Tens go 18 to the left of the timer's middle, units 18 to the right.
            digits[index]->setPosition(index == 0 ? -kDigitOffset : kDigitOffset, 0);
            timer->addChild(digits[index], 0, index + 1);
        }
    }
}

Label* CBattleGauge::createLabel() { return displayLabel("0", kDigitSize); }

void CBattleGauge::setVendraSales(unsigned sales) {
    if (player) player->setString(commaSeparatedStringWithValue(sales) + "G");
}

void CBattleGauge::setGomanSales(unsigned sales) {
    if (rival) rival->setString(commaSeparatedStringWithValue(sales) + "G");
}

void CBattleGauge::setTime(unsigned seconds) {
    // 27 seconds give "2" and "7"; 5 seconds give "0" and "5".
    const unsigned values[2] = {seconds / 10, seconds % 10};
    for (int index = 0; index < 2; ++index) {
        if (!digits[index]) continue;
        digits[index]->setString(std::to_string(values[index]));
        // The outline is chosen anew at each call, so the alarm colour sets in at 3 s and doesn't
        // need to be switched on elsewhere.
        digits[index]->enableOutline(seconds <= kTimerAlarmSeconds ? kTimerAlarm : kOutline, kOutlineWidth);
    }
}

// The steps multiply whatever scale the bar has when they start. Callers therefore set the bar to
// its share first and stop an earlier wave, or the swings would build on one another.
void CBattleGauge::startWaveAnimation() {
    if (!bar) return;
    // Each group of three multiplies to 1, so the bar keeps returning to its share.
    bar->runAction(
        repeatForever(sequence(scaleBy(0.06f, 1.01f, 1), scaleBy(0.12f, 0.9802961f, 1), scaleBy(0.06f, 1.01f, 1),
                               scaleBy(0.06f, 1.05f, 1), scaleBy(0.12f, 0.9070296f, 1), scaleBy(0.06f, 1.05f, 1))));
}

void CBattleGauge::stopWave() {
    if (!bar) return;
    bar->stopAllActions();
    // Stopping in the middle of a swing can leave the bar about 5 % off, so the plain share is
    // written back.
    bar->setScale(share, 1);
}

// ---- layer

void CBattleScreenLayer::bind(CLayoutBindings& layout) {
    layout.member("mpClippingLayer", mpClippingLayer);
    layout.member("mpCarNode", mpCarNode);
    layout.member("mpCarChefNode", mpCarChefNode);
    layout.member("mpGomanNode", mpGomanNode);
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpGaugeNode", mpGaugeNode);
    layout.member("mpBalloonNode", mpBalloonNode);
    layout.member("mpVendraSkillNode", mpVendraSkillNode);
    layout.quietButtonWhileActive("onBalloonButtonPushed", [this](Node&) { onBalloonButtonPushed(); });
    layout.quietButtonWhileActive("onVendraSkillButtonPushed", [this](Node&) { onVendraSkillButtonPushed(); });
}

void CBattleScreenLayer::loaded() {
    // The gauge starts with no width; openingMotion unfolds it after the window has opened.
    if (mpGaugeNode) mpGaugeNode->setScale(0, 1);
    for (auto [node, figure] : {std::pair{mpCarNode, kPlayerFigure}, {mpGomanNode, kRivalFigure}}) {
        if (!node) continue;
        if (Node* holder = node->childByTag(kHolderTag)) {
            // What the layout put into the holder gives way to the figure created here.
            holder->removeAllChildren();
            if (auto* character = CCharacter::createWithID(figure, false)) {
                character->setScale(kFigureScale);
                character->setImageAnchor({0.5f, 0});
                if (auto* shadow = character->getShadow()) shadow->setVisible(false);
                holder->addChild(character);
            }
        }
    }
    if (auto* wagon = mpCarNode ? mpCarNode->childByTag<Sprite>(kBouncerTag) : nullptr) {
        std::vector<Ref<SpriteFrame>> frames;
        // Frames are numbered from 0 and the first missing number ends the list, so adding a
        // picture needs no count changed. One lone frame isn't animated.
        for (unsigned index = 0;; ++index) {
            auto* frame = SpriteFrameCache::instance().frame("home_car_front_" + std::to_string(index) + ".png");
            if (!frame) break;
            frames.emplace_back(frame);
        }
        if (frames.size() > 1) wagon->runAction(repeatForever(animate(frames, kWagonFrameSeconds)));
    }
    mGauge.setRootNode(mpGaugeNode);
    mGauge.setVendraSales(0);
    mGauge.setGomanSales(0);
    // Half the bar stands for even sales until the first purchase sets a real share.
    if (mGauge.bar) mGauge.bar->setScale(0.5f, 1);
    mGauge.startWaveAnimation();
    if (mpBalloonNode) {
        mpBalloonNode->setVisible(false);
        mpBalloonNode->setCascadeOpacityEnabled(true);  // the skill turns fade the whole balloon
        mBalloonPicture = mpBalloonNode->childByTag(kBalloonTag);
        if (mBalloonPicture) {
            mBalloonPicture->setVisible(false);
            mBalloonButton = mBalloonPicture->childByTag<ControlButton>(kBalloonButtonTag);
            // The button stays off until popBalloon has finished bringing up the first balloon.
            if (mBalloonButton) mBalloonButton->setEnabled(false);
        }
        mBalloonText = mpBalloonNode->childByTag<Label>(kBalloonTextTag);
        if (mBalloonText) mBalloonText->setString("");
    }
    if (mpCharacterNode) {
        // This hides what the layout placed here. It has to come before the clip node is added to
        // the same parent, or the visitors would be hidden too.
        for (auto& child : mpCharacterNode->children()) child->setVisible(false);
        // Visitors are cut off at the edges of the clipping layer, or at the screen's edges when
        // the layout has no such layer.
        Rect region{0, 0, ScreenWidth(), ScreenHeight()};
        if (mpClippingLayer)
            region = {mpClippingLayer->x(), mpClippingLayer->y(), mpClippingLayer->contentSize().x,
                      mpClippingLayer->contentSize().y};
        mVisitorClip = engine::create<ClippingRectangleNode>(region);
        mpCharacterNode->addChild(mVisitorClip);
    }
    mManager = engine::create<CBattleVisitorManager>();
    mSelector = engine::create<CBattleVisitorSelector>();
    addChild(mManager);
    addChild(mSelector);
    if (mpVendraSkillNode) mpVendraSkillNode->setVisible(false);
}

// Needs loaded() to have run, as that creates the selector. It must also come before the start
// effect, because the balloon's top level, the visitor numbers and the clock's first display are
// all taken from the balance here.
void CBattleScreenLayer::setupBattle(const CBattleBalance& balance, const CTownData& town) {
    mBalance = balance;
    mTown = town;
    mBalloon = CBattleBalloon(balance.topLevel);
    // Both sides get the same number of visitors, so the sales differ through what each visitor
    // pays and through the visitors called on top.
    mSelector->setup(Savedata()->getCurrentAreaCategory(), mpCharacterNode, balance.visitorsPerSide,
                     balance.visitorsPerSide, balance.timeLimit);
    mSelector->onVisitor = [this](CBattleVisitor* visitor) { onVisitor(visitor); };
    mGauge.setTime(unsigned(balance.timeLimit));
}

// Gives back a frame at z order 1 whose dim layer fades in to opacity 100 of 255. The caller puts
// its pictures on the frame and must later fade the dim layer, found by kDimTag, and remove the
// frame.
Node* CBattleScreenLayer::dimmedFrame() {
    auto* frame = engine::create<Node>();
    auto* dim = engine::create<LayerColor>(Color4B{0, 0, 0, 0});
    frame->addChild(dim, 0, kDimTag);
    dim->runAction(fadeTo(kDimSeconds, kDimOpacity));
    addChild(frame, 1);
    return frame;
}

void CBattleScreenLayer::showStartEffect() {
    Node* frame = dimmedFrame();
    const glm::vec2 centre{ScreenWidthHalf(), ScreenHeightHalf()};
    auto* title = displayLabel(kStartTitle, 70);
    auto* word = displayLabel(kStartWord, 90);
    // Without the lettering the visitors start at once; the actions below are the only other way
    // to startVisiting.
    if (!title || !word) {
        startVisiting();
        frame->removeFromParent();
        return;
    }
    title->setLineHeight(50);
    title->setPosition(centre + glm::vec2(0, kStartTitleRise));
    // The word ends up 30 below the middle: 120 - 150.
    word->setPosition(centre + glm::vec2(0, kStartTitleRise - kStartWordDrop));
    frame->addChild(title);
    frame->addChild(word);
    const float n = float(title->characterCount());
    popLetters(*title, 0, [] { PlaySe(CVendraSound::SeDrum, kLetterGain); });
    // The title's 8 characters take 8 * 0.15 = 1.2 s, so the word begins at 1.7 s.
    popLetters(*word, n * kLetterSeconds + kStartWordDelay, [] { PlaySe(CVendraSound::SeGong); });
    Ref<Node> keep(frame);
    // For the same title everything leaves at 1.2 + 2.5 = 3.7 s, and the visitors start after the
    // 0.2 s slide, at 3.9 s.
    frame->runAction(after(n * kLetterSeconds + kStartHoldSeconds, [this, frame, title, word] {
        if (auto* dim = frame->childByTag(kDimTag)) dim->runAction(fadeTo(kStartSlideSeconds, 0));
        title->runAction(moveBy(kStartSlideSeconds, {ScreenWidth(), 0}));
        word->runAction(moveBy(kStartSlideSeconds, {-ScreenWidth(), 0}));
        frame->runAction(after(kStartSlideSeconds, [this, frame] {
            startVisiting();
            frame->removeFromParent();
        }));
    }));
}

// Everything timed begins together here: music, spawning, visitor updates, clock and balloon.
// Until then no battle time passes, however long the tutorial or the lettering takes.
void CBattleScreenLayer::startVisiting() {
    PlayBgm(CVendraSound::BgmBattle);
    mSelector->startTimer(true, 0);
    mManager->beginUpdate();
    schedule([this](float dt) { updateTime(dt); }, kTimeKey, 1.0f);
    if (mpBalloonNode) mpBalloonNode->setVisible(true);
    // The rule moves first, because popBalloon draws what mBalloon says about being shown and
    // about the bursts left.
    mBalloon.pop(1);
    popBalloon(1);
}

void CBattleScreenLayer::onVisitor(CBattleVisitor* visitor) {
    visitor->onBuy = [this, visitor](CBattleVisitor::Type) { onPurchase(*visitor); };
    visitor->onGone = [this, visitor] {
        // Leaving the manager and the parent may drop the last references while the visitor's own
        // callback is still running; `keep` holds the visitor until the callback ends.
        Ref<CBattleVisitor> keep(visitor);
        mManager->remove(visitor);
        visitor->removeFromParent();
    };
    if (mVisitorClip) mVisitorClip->addChild(visitor, 1);
    mManager->add(visitor);
    // The visit starts last, when both callbacks, the parent and the manager's entry are in place.
    visitor->visitShop();
}

void CBattleScreenLayer::onPurchase(CBattleVisitor& visitor) {
    const bool player = visitor.getSide() == CBattleVisitor::TypePlayer;
    Node* shop = player ? mpCarNode : mpGomanNode;
    // The till is silent for the second after a burst, so it doesn't cover the call, and during
    // the skill events.
    if (player && !mCallMessageShowing && !mClock.isPaused()) PlaySe(CVendraSound::SeRegister);
    // The rival's payment is worked out from the totals before this purchase; the amount is added
    // only below.
    const unsigned amount =
        player ? mBalance.playerPayment(visitor.isCalled()) : mBalance.rivalPayment(mPlayerSales, mRivalSales);
    if (Node* bouncer = shop ? shop->childByTag(kBouncerTag) : nullptr)
        bouncer->runAction(sequence(scaleTo(kBounceSeconds, kBounceScale), scaleTo(kBounceSeconds, kRestScale)));
    if (shop) CMoneyPopEffect::splashOn(*shop, amount, kCoinScale);
    (player ? mPlayerSales : mRivalSales) += amount;
    mGauge.share = BattleGaugeShare(mPlayerSales, mRivalSales);
    if (mGauge.bar) {
        // The old wave must stop before the new share is set, and the new wave must start after
        // it, since the wave swings around the scale it finds.
        mGauge.bar->stopAllActions();
        mGauge.bar->setScale(mGauge.share, 1);
        mGauge.startWaveAnimation();
    }
    mGauge.setVendraSales(mPlayerSales);
    mGauge.setGomanSales(mRivalSales);
}

void CBattleScreenLayer::updateTime(float dt) {
    // Advance first, so the timer shows the second just reached. The totals go along because the
    // clock's decisions may depend on the sales.
    const auto event = mClock.advance(dt, mPlayerSales, mRivalSales);
    mGauge.setTime(mClock.shownSeconds());
    switch (event) {
        case CBattleClock::Event::RivalSkill:
            onGomanSkillEvent();
            break;
        case CBattleClock::Event::PlayerSkill:
            onVendraSkillEvent();
            break;
        case CBattleClock::Event::TimeUp:
            showTimeUpEffect();
            break;
        case CBattleClock::Event::None:
            break;
    }
}

void CBattleScreenLayer::popBalloon(unsigned level) {
    if (!mBalloonPicture) return;
    // Once the rule hides the balloon, after the top level's burst, the whole node goes, including
    // its text.
    if (!mBalloon.isShown()) {
        mpBalloonNode->setVisible(false);
        return;
    }
    if (mBalloonText) mBalloonText->setString(mBalloon.text());
    mBalloonPicture->setVisible(true);
    mBalloonPicture->stopAllActions();
    mBalloonPicture->setOpacity(255);
    mBalloonPicture->setScale(0);
    // Taps are ignored while this is set; it clears when the balloon has reached its size, 0.325
    // for level 2.
    mBalloonAnimating = true;
    mBalloonPicture->runAction(sequence(
        backOut(scaleTo(kBalloonPopSeconds, kBalloonBaseScale + float(level) * kBalloonScalePerLevel)), call([this] {
            mBalloonAnimating = false;
            if (mBalloonButton) mBalloonButton->setEnabled(true);
        })));
}

void CBattleScreenLayer::onBalloonButtonPushed() {
    if (!isActive() || mBalloonAnimating || mClock.isPaused() || !mBalloonPicture) return;
    // Read before the tap, because a burst already moves the rule on to the next level.
    const unsigned level = mBalloon.level();
    switch (mBalloon.tap()) {
        case CBattleBalloon::Tap::Ignored:
            return;
        case CBattleBalloon::Tap::Inflated: {
            if (!mCallMessageShowing) PlaySe(CVendraSound::SeBubble);
            const float base = kBalloonBaseScale + float(level) * kBalloonScalePerLevel;
            // At level 2 the base is 0.325 and the full growth 0.39, so an inflation of 0.5 gives
            // 0.3575.
            const float scale = base + (kBalloonGrowth * base - base) * mBalloon.inflation();
            mBalloonAnimating = true;
            mBalloonPicture->stopAllActions();
            // The balloon jumps 0.1 beyond its new size and settles back within 0.1 s, which makes
            // the tap felt.
            mBalloonPicture->setScale(scale + 0.1f);
            mBalloonPicture->runAction(
                sequence(sineIn(scaleTo(0.1f, scale)), call([this] { mBalloonAnimating = false; })));
            return;
        }
        case CBattleBalloon::Tap::Burst: {
            onBalloonBurst(mBalloon.burstVisitors());
            if (mBalloonButton) mBalloonButton->setEnabled(false);
            mBalloonAnimating = true;
            mBalloonPicture->stopAllActions();
            // When the picture has faded out, mBalloon.level() already names the next level, and
            // popBalloon brings that one up or hides the balloon for good.
            mBalloonPicture->runAction(
                sequence(sineOut(spawn(scaleTo(kBalloonBurstSeconds, 2.0f), fadeTo(kBalloonBurstSeconds, 0))),
                         call([this] { popBalloon(mBalloon.level()); })));
            return;
        }
    }
}

void CBattleScreenLayer::showCracker() {
    auto* cracker = Sprite::createWithFrameName("battle_fair_effect_0.png");
    if (!cracker) return;
    cracker->setPosition(ScreenWidthHalf(), ScreenHeightHalf());
    addChild(cracker, 1);
    cracker->runAction(sequence(animate(numberedFrames("battle_fair_effect_", 0, kCrackerFrames), kCrackerFrameSeconds),
                                fadeOut(kCrackerFadeSeconds), removeSelf()));
}

void CBattleScreenLayer::onBalloonBurst(unsigned visitors) {
    // A burst after the time has run out calls nobody and isn't counted.
    if (mClock.isOver()) return;
    mSelector->popVendraVisitors(visitors, false);
    showCracker();
    PlaySe(CVendraSound::SeCall, kBurstGain);
    ShowInstantMessageKind(CInstantMessageWindow::KindNews, "お客さんを呼び込んだ！", ScreenHeight() - kCallMessageDrop,
                           kCallMessageShownSeconds);
    mCallMessageShowing = true;
    scheduleOnce([this](float) { mCallMessageShowing = false; }, "callMessage", kCallMessageSeconds);
    // The count runs over the whole battle, and the log keeps the highest one. Achievements are
    // checked only when that record rises: with a record of 40, a total of 38 changes nothing and
    // 41 is stored.
    mCalledTotal += visitors;
    if (SaveLog()->getBattleCallVisitorCountMax() < mCalledTotal) {
        SaveLog()->setBattleCallVisitorCountMax(mCalledTotal);
        CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeBattleVisitors);
    }
}

// Holds the clock, the spawning and the balloon, but not the visitor manager. Visitors already out
// may still buy during an event, and the totals with them may still change.
void CBattleScreenLayer::pauseTimer() {
    mClock.setPaused(true);
    if (mpBalloonNode) mpBalloonNode->runAction(fadeTo(kBalloonFadeSeconds, 0));
    mSelector->stopTimer();
}

void CBattleScreenLayer::resumeTimer() {
    if (mpBalloonNode) mpBalloonNode->runAction(fadeTo(kBalloonFadeSeconds, 255));
    mSelector->startTimer(true, 0);
    // The clock goes on last, after the spawning has been started again.
    mClock.setPaused(false);
}

void CBattleScreenLayer::playEvent(unsigned eventNo, std::function<void()> done) {
    auto* screen = CEventScreen::create();
    if (!screen) {
        // `done` is called without a test, so callers have to pass a real function. Without an
        // event screen it runs at once, which keeps the paused battle from standing still.
        done();
        return;
    }
    screen->dimOnStart = true;
    screen->setup(DatabaseEvent()->getDataWithNo(eventNo));
    addChild(screen, 1);
    screen->play(std::move(done));
}

// Pauses the battle, plays event 80 and then the cut-in, and leaves it to invokeGomanSkill to
// resume. No time runs off the clock on the way.
void CBattleScreenLayer::onGomanSkillEvent() {
    pauseTimer();
    CVendraSound::getInstance()->fadeOut(kMusicFadeSeconds, nullptr);
    playEvent(kRivalSkillEvent, [this] {
        auto* cutIn = engine::create<CGomanSkillEffect>();
        addChild(cutIn, 2);
        cutIn->show([this] { invokeGomanSkill(); });
    });
}

void CBattleScreenLayer::invokeGomanSkill() {
    // The new phase is set before the extra visitors are called, as payments are asked of mBalance
    // at the moment of each purchase.
    mBalance.phase = CBattleBalance::PhaseRivalSkill;
    PlayBgm(CVendraSound::BgmSerious);
    mSelector->popGomanVisitors(kRivalSkillVisitors);
    resumeTimer();
}

// Unlike the rival's turn, this one waits for the player: after event 81 the battle stays paused
// until the skill button is pushed.
void CBattleScreenLayer::onVendraSkillEvent() {
    pauseTimer();
    CVendraSound::getInstance()->fadeOut(kMusicFadeSeconds, nullptr);
    playEvent(kPlayerSkillEvent, [this] { showVendraSkillButton(); });
}

void CBattleScreenLayer::showVendraSkillButton() {
    // Without the button node nobody could push it, so the skill starts by itself and the battle
    // resumes.
    if (!mpVendraSkillNode) return invokeVendraSkill();
    Node* frame = dimmedFrame();
    frame->setName(kSkillDimName);
    // Above the dimmed frame, which the layer holds at z order 1.
    if (Node* parent = mpVendraSkillNode->parent()) parent->reorderChild(mpVendraSkillNode, 2);
    mpVendraSkillNode->setVisible(true);
    mpVendraSkillNode->setScale(0);
    mpVendraSkillNode->runAction(backOut(scaleTo(0.2f, 1.0f)));
}

void CBattleScreenLayer::onVendraSkillButtonPushed() {
    // The button is still visible while it shrinks for 0.1 s; mSkillPushed makes sure a second
    // push doesn't start the cut-in twice.
    if (!isActive() || !mpVendraSkillNode || !mpVendraSkillNode->isVisible() || mSkillPushed) return;
    mSkillPushed = true;
    mpVendraSkillNode->runAction(sequence(scaleTo(0.1f, 0), hide()));
    auto* cutIn = engine::create<CVendraSkillEffect>();
    addChild(cutIn, 2);
    cutIn->show([this] { invokeVendraSkill(); });
}

void CBattleScreenLayer::invokeVendraSkill() {
    mBalance.phase = CBattleBalance::PhasePlayerSkill;
    PlayBgm(CVendraSound::BgmFever);
    mSelector->popVendraVisitors(kPlayerSkillVisitors, true);
    mBalloon.setEndless();
    // The balloon may be used up by now. Popping it at the top level, after endless mode is set,
    // gives the player a balloon again for the rest of the time.
    mBalloon.pop(mBalloon.topLevel());
    // popBalloon hides this node when the bursts run out, so it has to be made visible again. Its
    // opacity, faded by pauseTimer, comes back in resumeTimer.
    if (mpBalloonNode) {
        mpBalloonNode->setScale(1);
        mpBalloonNode->setVisible(true);
    }
    popBalloon(mBalloon.topLevel());
    resumeTimer();
    // The frame exists only if the button was shown; when the skill started directly, nothing is
    // found and nothing needs clearing.
    if (Node* frame = childByName(kSkillDimName)) {
        if (Node* dim = frame->childByTag(kDimTag)) dim->runAction(fadeTo(kDimSeconds, 0));
        frame->runAction(sequence(delay(kDimSeconds), removeSelf()));
    }
}

void CBattleScreenLayer::showTimeUpEffect() {
    // With the schedule gone the clock can't report the end of the time twice.
    unschedule(kTimeKey);
    StopBgm();
    PlaySe(CVendraSound::SeWhistle);
    mSelector->stopTimer();
    if (mpBalloonNode) mpBalloonNode->runAction(backIn(scaleTo(0.2f, 0)));
    Node* frame = dimmedFrame();
    auto* label = displayLabel("終了！", 90);
    if (label) {
        // The label starts one screen width right of the middle, slides in, holds for 2 s and
        // leaves to the left.
        label->setPosition(1.5f * ScreenWidth(), ScreenHeightHalf() + kTimeUpRise);
        frame->addChild(label);
        label->runAction(sequence(moveTo(kTimeUpSlideSeconds, {ScreenWidthHalf(), ScreenHeightHalf() + kTimeUpRise}),
                                  delay(kTimeUpHoldSeconds),
                                  moveTo(kTimeUpSlideSeconds, {-ScreenWidthHalf(), label->y()})));
    }
    // The end check runs after 2 + 0.2 + 0.5 = 2.7 s, when the label has left and the dim layer
    // has faded.
    frame->runAction(sequence(delay(kTimeUpHoldSeconds), call([frame] {
                                  if (Node* dim = frame->childByTag(kDimTag)) dim->runAction(fadeTo(kUndimSeconds, 0));
                              }),
                              delay(kUndimSeconds + kTimeUpAfterSeconds), call([this] { waitForFinish(); }),
                              removeSelf()));
}

void CBattleScreenLayer::waitForFinish() {
    // Visitors still out can buy after the whistle, so the result waits for them and looks again
    // every half second.
    if (!mManager->isEmpty()) {
        scheduleOnce([this](float) { waitForFinish(); }, kWaitKey, kWaitSeconds);
        return;
    }
    mManager->endUpdate();
    mGauge.stopWave();
    // Even sales count as a loss, the same rule CBattleResult::apply follows.
    const bool won = mPlayerSales > mRivalSales;
    auto next = [this, won] {
        if (won)
            showWinEffect();
        else
            showLoseEffect();
    };
    // The stage may play a talk first and calls `next` when it is over. A window without a stage
    // goes straight to the effect.
    CBattleStage* stage = window()->stage();
    if (!stage) {
        next();
    } else if (won) {
        stage->onBattleWinTalk(next);
    } else {
        stage->onBattleLoseTalk(next);
    }
}

// The picture may be missing from the frame, so callers look it up by kResultPictureTag and test
// it.
Node* CBattleScreenLayer::showResultPicture(const char* frameName) {
    Node* frame = dimmedFrame();
    if (auto* picture = Sprite::createWithFrameName(frameName)) {
        picture->setPosition(ScreenWidthHalf(), ScreenHeightHalf());
        picture->setScale(0);
        frame->addChild(picture, 0, kResultPictureTag);
        picture->runAction(backOut(scaleTo(kPopGrowSeconds, 1.0f)));
    }
    return frame;
}

void CBattleScreenLayer::showLoseEffect() {
    PlayBgm(CVendraSound::JingleLose, false);
    Node* frame = showResultPicture("battle_lose_pop.png");
    // After 3.5 s the home music returns while picture and dim layer close; 0.4 s later the result
    // step follows.
    frame->runAction(sequence(delay(kLoseHoldSeconds), call([frame] {
                                  CBaseScene::playHomeBgm();
                                  if (Node* picture = frame->childByTag(kResultPictureTag))
                                      picture->runAction(scaleTo(kUndimSeconds, 0));
                                  if (Node* dim = frame->childByTag(kDimTag)) dim->runAction(fadeTo(kUndimSeconds, 0));
                              }),
                              delay(kUndimSeconds * 2), call([this] { onResultEffectFinished(); }), removeSelf()));
}

void CBattleScreenLayer::showWinEffect() {
    PlayBgm(CVendraSound::JingleWin, false);
    Node* frame = showResultPicture("battle_win_pop.png");
    // The picture is full size at 0.5 s, starts to shrink at 1.5 s and is gone at 2 s, so its two
    // scalings don't overlap.
    if (Node* picture = frame->childByTag(kResultPictureTag))
        picture->runAction(sequence(delay(kPopGrowSeconds + kWinHoldSeconds), backIn(scaleTo(kPopGrowSeconds, 0))));
    // At 2.2 s the gauge folds up, and the window follows by 2.8 s. That clears the view of the
    // background before the tree grows, 0.5 + 3.5 = 4 s after the win effect began.
    frame->runAction(sequence(delay(2 * kPopGrowSeconds + kWinHoldSeconds + kWinAfterSeconds), call([this, frame] {
                                  if (mpGaugeNode) mpGaugeNode->runAction(backIn(scaleTo(kGaugeSquashSeconds, 0, 1)));
                                  if (mpWindowLayer)
                                      mpWindowLayer->runAction(
                                          sequence(delay(kPanelSquashDelay), scaleTo(kCloseSeconds, 1, 0)));
                                  if (Node* dim = frame->childByTag(kDimTag)) dim->runAction(fadeTo(kUndimSeconds, 0));
                              }),
                              delay(kUndimSeconds), removeSelf()));
    runAction(sequence(delay(kTreeSequenceDelay), call([this] { showTreeGrowEffet(); })));
}

void CBattleScreenLayer::showTreeGrowEffet() {
    // The tree sequence runs on the layer, so it outlives the picture's frame.
    for (float at : kFireworkTimes) runAction(sequence(delay(at), call([this] { showFireworks(); })));
    runAction(sequence(delay(kTreeGrowAt), call([this] {
                           // Null, because the steps after the growth go by time and don't wait
                           // for the stage.
                           if (auto* stage = window()->stage()) stage->showTreeGrowEffect(nullptr);
                       }),
                       delay(kHomeMusicAt - kTreeGrowAt), call([this] {
                           // A battle won in the player's skill phase leaves the home music off
                           // here.
                           if (mBalance.phase != CBattleBalance::PhasePlayerSkill) CBaseScene::playHomeBgm();
                       }),
                       delay(kResultAt - kHomeMusicAt), call([this] { onResultEffectFinished(); })));
}

void CBattleScreenLayer::showFireworks() { CBattleFireworks::launch(*this); }

void CBattleScreenLayer::onResultEffectFinished() {
    // Only a win in a town with a shop category gets the fan rank board; a loss, or a win
    // elsewhere, closes the window directly.
    if (mPlayerSales > mRivalSales && mTown.getCategory() != ShopCategoryNone)
        showFanRankUpEffect();
    else
        dismissScreen();
}

void CBattleScreenLayer::showFanRankUpEffect() {
    PlaySe(CVendraSound::SeCall);
    Node* frame = dimmedFrame();
    const glm::vec2 centre{ScreenWidthHalf(), ScreenHeightHalf()};
    auto* board = Sprite::createWithFrameName("battle_win_board.png");
    if (board) {
        board->setPosition(centre + glm::vec2(0, kBoardRise));
        board->setScale(0, 1);
        frame->addChild(board);
        board->runAction(backOut(scaleTo(kBoardOpenSeconds, 1.0f)));
    }
    CWorldInformationCellBase* panel = CWorldInformationCellBase::createFor(mTown);
    if (panel) {
        // The save still holds the old rank, as the result is reported only after the window is
        // dismissed. The panel opens with that state and showRankUpEffect then plays the rise.
        panel->setup(mTown, CWorldInformationCellBase::TownInfoTypeBattle);
        panel->setPosition(centre - glm::vec2(0, kPanelDrop));
        panel->setScale(0, 1);
        frame->addChild(panel);
        Ref<CWorldInformationCellBase> keep(panel);
        // The panel waits 0.5 s, opens in 0.2 s and plays the rise 0.5 s later, at 1.2 s, well
        // before the board closes at 4 s.
        panel->runAction(sequence(delay(kPanelOpenDelay), backOut(scaleTo(kBoardOpenSeconds, 1.0f)),
                                  delay(kRankUpDelay), call([keep] { keep->showRankUpEffect(); })));
    }
    frame->runAction(sequence(delay(kBoardHoldSeconds), call([board, panel, frame] {
                                  // Board and panel can each be missing, so both are tested before
                                  // they are folded up.
                                  for (Node* node : {static_cast<Node*>(board), static_cast<Node*>(panel)})
                                      if (node) node->runAction(backIn(scaleTo(kBoardCloseSeconds, 0)));
                                  if (Node* dim = frame->childByTag(kDimTag)) dim->runAction(fadeTo(kUndimSeconds, 0));
                              }),
                              delay(kUndimSeconds), call([this] { dismissScreen(); }), removeSelf()));
}

void CBattleScreenLayer::dismissScreen() {
    // The layer goes inactive before the closing motion starts, so a second call in that time
    // returns here and the result is reported once. Button handlers that test isActive() stop as
    // well.
    if (!isActive()) return;
    setActive(false);
    auto finish = [this] { window()->onScreenDismissed(); };
    if (!mpWindowLayer) {
        finish();
        return;
    }
    mpWindowLayer->runAction(sequence(scaleTo(kCloseSeconds, 1, 0), call(finish)));
}

// ---- window

bool CBattleScreen::init() {
    if (!CWindowBase::init()) return false;
    // The atlases are added before the layer is attached, because the layer looks up sprite frames
    // while it is set up.
    SpriteFrameCache::instance().addAtlas(kBattleAtlas);
    // The special skill's cut-in is drawn with the fever's bands.
    SpriteFrameCache::instance().addAtlas(kSkillAtlas);
    for (const char* atlas : kFireworksAtlases) SpriteFrameCache::instance().addAtlas(atlas);
    mLayer = attachLayer<CBattleScreenLayer>("CBattleScreen", Beside::Swallowed);
    // The layer folds itself up in dismissScreen, and onScreenDismissed then removes the window.
    closeMotion = CloseMotion::Stay;
    return mLayer != nullptr;
}

void CBattleScreen::setup(unsigned townID) {
    mTown = DatabaseTown()->getDataWithID(townID);
    // Reading the balance also draws the rival's random share, so a second call could give the
    // same battle another target.
    mLayer->setupBattle(CBattleBalance::fromSavedata(*Savedata(), mTown), mTown);
}

void CBattleScreen::show(std::function<void(unsigned, unsigned)> onResult) {
    // Showing an active window again is ignored and leaves the first result callback in place.
    if (isActive()) return;
    mOnResult = std::move(onResult);
    StopBgm();
    CWindowBase::show(true);
}

// The window opens first, and the gauge unfolds from zero width only then; the final delay holds
// the opening until the gauge is done, 0.6 s in all.
Ref<Action> CBattleScreen::openingMotion() {
    return sequence(backOut(scaleTo(kOpenSeconds, 1.0f)), call([this] {
                        if (mLayer->mpGaugeNode) mLayer->mpGaugeNode->runAction(backOut(scaleTo(kOpenSeconds, 1.0f)));
                    }),
                    delay(kOpenSeconds));
}

void CBattleScreen::onScreenShown() {
    if (!SaveUser()->getTutorialFinished(kFirstBattleTutorial)) {
        // The flag is set before the tutorial appears, so it counts as seen even if the player
        // leaves in the middle.
        SaveUser()->setTutorialFinished(kFirstBattleTutorial, true);
        if (auto* tutorial = create<CTutorialWindow>()) {
            addChild(tutorial, 2);
            tutorial->setup(kFirstBattleTutorialPage);
            // The start effect waits for the tutorial's callback; the return below keeps it from
            // starting a second time underneath.
            tutorial->show([this] { mLayer->showStartEffect(); });
            return;
        }
    }
    mLayer->showStartEffect();
}

void CBattleScreen::onScreenDismissed() {
    // The callback may change the scene and removeFromParent drops the parent's hold, so the
    // window keeps itself alive to the end of this method.
    Ref<CBattleScreen> keep(this);
    // Moving the callback out means it can run only once and releases the scene it holds when this
    // method ends.
    auto result = std::move(mOnResult);
    mOnResult = nullptr;
    if (result) result(mLayer->playerSales(), mLayer->rivalSales());
    for (const char* atlas : kFireworksAtlases) SpriteFrameCache::instance().removeAtlas(atlas);
    removeFromParent();
}
