/*
 * Runs an outing from the walk in to the return home. The scene starts the layer once its
 * transition is over, and the layer goes through the talking walk, one or two animations, a hint
 * talk if one is left, the choice of a treasure and the closing talk. Callbacks lead from one
 * stage to the next, and mStep tells which stage may still react to a tap, a skip or a late
 * callback. The outing is counted in the save data at the very end, when the layer reports back to
 * the scene.
 */
#include "Classes/scenes/picnic/CPicnicScene.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/CWordButton.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/window/CAddExpWindow.h"
#include "Classes/scenes/map/CTownFairWindow.h"
#include "Classes/scenes/picnic/CPicnicEventAnimation.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr unsigned kHeroineFigure = 7;
constexpr unsigned kPicnicBgm = 10;
// Walking talks are numbered 3200 + 10 * partner + 1 to 6, so partner 12 has 3321 to 3326.
constexpr unsigned kWalkTalkBase = 3200;
// One hint talk per partner: partner 12 gets 3601 + 120 = 3721.
constexpr unsigned kHintTalkBase = 3601;
constexpr unsigned kTalksPerPartner = 10;
constexpr unsigned kWalkTalks = 6;
constexpr float kWalkTalkDelay = 0.5f;
constexpr const char* kWalkTalkKey = "talk";
constexpr float kFlashSeconds = 0.1f;
constexpr float kTreasureFade = 0.2f;
constexpr float kLotFrameSeconds = 0.25f;
constexpr float kLotScale = 3;
constexpr int kLotTag = 1;
constexpr const char* kLotShadowFrame = "chara_shadow.png";
constexpr std::uint8_t kLotShadowOpacity = 127;
// The lot folk stand on the bottom row of their 16-unit cell; their shadow is centred on it.
constexpr glm::vec2 kLotFeet{8, 1};
constexpr unsigned kTreasures = 3;
constexpr const char* kSkipFont = "AokaneStd-EB.otf";
constexpr float kSkipFontSize = 24;
constexpr Color3B kSkipHighlight{180, 180, 180};
constexpr float kSkipRight = 16;
constexpr float kSkipTop = 64;
constexpr const char* kHeartEffect = "particles/present_heart.xml";
constexpr const char* kLotAtlas = "picnicLotAtlas";
constexpr float kEndDelay = 2.5f;
constexpr float kAfterWindow = 0.5f;
constexpr float kNoticeSeconds = 2;

Label* bitmapLabel(const std::string& text, float scale) {
    auto* label = createZunoLabel(text);
    if (label) label->setScale(scale);
    return label;
}
}  // namespace

// ---- walking pair

CPairWalkManager* CPairWalkManager::create(const CCharacterData& partner) {
    return engine::create<CPairWalkManager>(partner);
}

// Fails if either figure is missing, so the walks use both without a check. The pair waits below
// the screen until a walk places it. The figure is chosen by the partner's No, while the talks go
// by ID.
bool CPairWalkManager::init(const CCharacterData& partner) {
    if (!Node::init()) return false;
    mPartner = partner;
    mHeroine = CMovableCharacter::createWithID(kHeroineFigure, false);
    mPartnerFigure = CMovableCharacter::createWithID(partner.getNo(), false);
    for (CMovableCharacter* figure : {mHeroine, mPartnerFigure}) {
        if (!figure) return false;
        figure->moveSpeed = kSpeed;
        figure->setPosition(0, -100);
        addChild(figure);
    }
    return true;
}

// Both figures cover the width plus 240 at the same speed. On a screen 640 wide the heroine goes
// from 832 to -48 and the partner ahead of her from 704 to -176, so both end off the left edge.
// The heroine's arrival reports the end.
void CPairWalkManager::talkingWalk(std::function<void()> done) {
    const float width = ScreenWidth();
    const float distance = width + 240;
    mHeroine->setPosition(width + 192, 385);
    mPartnerFigure->setPosition(width + 64, 425);
    mHeroine->moveTo({mHeroine->x() - distance, mHeroine->y()}, std::move(done));
    mPartnerFigure->moveTo({mPartnerFigure->x() - distance, mPartnerFigure->y()}, nullptr);
    // The key lets the skip button cancel a talk that has not opened yet.
    scheduleOnce([this](float) { showTalkingWalkMessage(); }, kWalkTalkKey, kWalkTalkDelay);
}

void CPairWalkManager::showTalkingWalkMessage() {
    auto* screen = CEventScreen::create();
    if (!screen) return;
    const unsigned talk = kWalkTalkBase + kTalksPerPartner * mPartner.getID() + CRandom::makeRandom(1, kWalkTalks);
    screen->autoPlay = true;
    screen->setup(DatabaseEvent()->getDataWithNo(talk));
    // The tag lets the skip button find and remove an open talk. The walk does not wait for this
    // talk to end.
    addChild(screen, 0, kTalkTag);
    screen->play(nullptr);
}

// The heroine has 220 to climb and the partner 260, so at equal speed the partner arrives last.
// His arrival therefore turns both towards each other and leads on, while hers just stops her
// walking.
void CPairWalkManager::eventTalkWalk(std::function<void()> done) {
    constexpr float kMeetY = 440;
    mHeroine->setPosition(ScreenWidthHalf() - 64, 220);
    mPartnerFigure->setPosition(ScreenWidthHalf() + 64, 180);
    WeakRef<CPairWalkManager> self(this);
    mHeroine->moveTo({mHeroine->x(), kMeetY}, [self] {
        if (auto pair = self.lock()) pair->mHeroine->stopWalkMotion();
    });
    mPartnerFigure->moveTo({mPartnerFigure->x(), kMeetY}, [self, done = std::move(done)]() mutable {
        auto pair = self.lock();
        if (!pair) return;
        pair->mHeroine->turn(CCharacter::DirectionRight, true);
        pair->mPartnerFigure->turn(CCharacter::DirectionLeft, true);
        pair->mHeroine->stopWalkMotion();
        pair->mPartnerFigure->stopWalkMotion();
        // Half a second of standing still comes before the talk.
        pair->runAction(sequence(delay(kAfterWindow), call(std::move(done))));
    });
}

// Brings the pair in from the right to stand 64 on either side of the centre: the heroine goes
// from width + 64 to half the width - 64. Equal distances let one arrival stand for both.
void CPairWalkManager::treasureWalk(std::function<void()> done) {
    const float width = ScreenWidth();
    const float distance = ScreenWidthHalf() + 128;
    mHeroine->setPosition(width + 64, 405);
    mPartnerFigure->setPosition(width + 192, 405);
    mHeroine->moveTo({mHeroine->x() - distance, 405}, nullptr);
    WeakRef<CPairWalkManager> self(this);
    mPartnerFigure->moveTo({mPartnerFigure->x() - distance, 405}, [self, done = std::move(done)] {
        auto pair = self.lock();
        if (!pair) return;
        pair->mHeroine->turn(CCharacter::DirectionUp, true);
        pair->mPartnerFigure->turn(CCharacter::DirectionUp, true);
        if (done) done();
    });
}

void CPairWalkManager::showHeartEffect(const std::function<void()>& done) {
    PlaySe(CVendraSound::SeHeart);
    if (auto* hearts = ParticleSystem::createWithFile(kHeartEffect)) {
        hearts->setAutoRemoveOnFinish(true);
        hearts->setPosition(mPartnerFigure->position());
        addChild(hearts);
    }
    ShowInstantMessageKind(CInstantMessageWindow::KindFriendship,
                           fmt::format("{}の仲良し度アップ！", mPartner.getName()), 0, kNoticeSeconds);
    // Called at once, without waiting for the hearts or the two-second notice.
    if (done) done();
}

// ---- layer

void CPicnicLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBgNode", mpBgNode);
    layout.member("mpBgImageNode", mpBgImageNode);
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpTreasureNode", mpTreasureNode);
    layout.quietButtonWhileActive("onTreasureButtonPushed", [this](Node& sender) { onTreasureButtonPushed(sender); });
}

// Hides the figures that come with the layout; the walking pair and the animations join the same
// node later, in setup. The skip button is made in code and sits at order 1, below the talks at 2
// and the windows at 3.
void CPicnicLayer::onNodeLoaded() {
    if (mpCharacterNode)
        for (auto& child : mpCharacterNode->children()) child->setVisible(false);
    mSkipButton = engine::create<ControlButton>("SKIP", kSkipFont, kSkipFontSize);
    if (!mSkipButton) return;
    auto* highlighted = engine::create<Label>("SKIP", kSkipFont, kSkipFontSize);
    if (highlighted) {
        highlighted->setColor(kSkipHighlight);
        mSkipButton->setTitleLabel(ControlState::Highlighted, highlighted);
    }
    dressWordButton(*mSkipButton);
    // Anchored at its right edge, so the margin of 16 holds whatever the width of the word.
    mSkipButton->setAnchorPoint({1, 0.5f});
    mSkipButton->setPosition(ScreenWidth() - kSkipRight, ScreenHeight() - kSkipTop);
    mSkipButton->setZoomOnTouchDown(false);
    mSkipButton->setHandler([this](ControlButton&) { onSkipButtonPushed(); });
    addChild(mSkipButton, 1);
}

void CPicnicLayer::setup(const CCharacterData& partner) {
    mPartner = partner;
    if (mpBgImageNode) {
        mpBgImageNode->removeAllChildren();
        mFarNode = engine::create<Node>();
        // Added before the background so that it is drawn behind it; the background receives it as
        // its far node.
        mpBgImageNode->addChild(mFarNode);
        mBackground = CHomeBackground::create();
        const CTownData home = DatabaseTown()->getDataWithCategoryNo(partner.getShopID(), 1);
        if (mBackground) {
            mBackground->setup(home.getID(), CHomeBackground::TimeDay, CHomeBackground::TypePicnic, nullptr, mFarNode);
            mpBgImageNode->addChild(mBackground);
        }
    }
    scrollBackground(1);

    mWalker = CPairWalkManager::create(partner);
    if (mWalker && mpCharacterNode) mpCharacterNode->addChild(mWalker);

    // Animations are made ahead and kept hidden, so their atlases are loaded before the walk
    // begins. Group 0 leaves the choice of lines to chance.
    auto makeAnimation = [this, &partner](unsigned number) {
        auto* animation = CPicnicEventAnimation::create();
        animation->setPosition(ScreenWidthHalf(), ScreenHeightHalf());
        animation->setup(partner, true, 0);
        animation->preload(number);
        animation->setVisible(false);
        if (mpCharacterNode) mpCharacterNode->addChild(animation);
        return animation;
    };
    // Rank 3 plays animation 1 alone; rank 4 plays animations 2 and 3 and notes the partner's No
    // for the flower as soon as the scene is set up.
    if (SaveCharacter()->getFriendshipRank(partner.getID()) < PicnicRules::kTwoAnimationsRank) {
        mFirstAnimation = makeAnimation(1);
    } else {
        mFirstAnimation = makeAnimation(2);
        mSecondAnimation = makeAnimation(3);
        mHasSecondAnimation = true;
        SaveUser()->setFlowerNo(partner.getNo());
    }
    if (mpTreasureNode)
        for (int k = 1; k <= int(kTreasures); ++k)
            if (auto* button = mpTreasureNode->childByTag(k)) button->setVisible(false);
}

void CPicnicLayer::start() {
    // Set before the walk starts, because the end of the walk is ignored in any other step.
    mStep = StepTalkingWalk;
    if (mWalker) mWalker->talkingWalk([this] { onTalkingWalkFinished(); });
}

// Rate 1 puts the background at -2 widths, 0.5 at 0 and 0 at 2 widths. The outing goes from 1
// through 0.5 to 0, so the scenery travels to the right.
void CPicnicLayer::scrollBackground(float rate) {
    const float width = ScreenWidth();
    if (mBackground) mBackground->setPosition(2 * width - 4 * width * rate, 0);
    if (mBackground) mBackground->scrollFarNode(-rate, 0);
}

// Covers a change of stage with a white flash. The middle runs 0.2 s in, under full white, and the
// flash is gone 0.2 s later. The skip button is hidden meanwhile, so a change cannot be skipped
// halfway.
void CPicnicLayer::fadeOutIn(std::function<void()> middle) {
    if (mSkipButton) mSkipButton->setVisible(false);
    auto* flash = engine::create<LayerColor>(Color4B{255, 255, 255, 0});
    if (!flash) {
        if (middle) middle();
        return;
    }
    addChild(flash, CBaseScene::kFrameZOrder);
    flash->runAction(sequence(fadeIn(kFlashSeconds), delay(kFlashSeconds), call(std::move(middle)),
                              delay(kFlashSeconds), fadeOut(kFlashSeconds), call([this] {
                                  // Read after the middle has run, so it is the new stage that
                                  // decides whether skipping is offered.
                                  const bool skippable = mStep == StepTalkingWalk || mStep == StepFirstAnimation ||
                                                         mStep == StepSecondAnimation;
                                  if (mSkipButton) mSkipButton->setVisible(skippable);
                              }),
                              removeSelf()));
}

void CPicnicLayer::onTalkingWalkFinished() {
    // Both the end of the walk and the skip button lead here. The first to come sets the step to
    // idle, and the other then returns at this line; after a skip the hidden pair walks on and
    // still reports its arrival.
    if (mStep != StepTalkingWalk) return;
    mStep = StepIdle;
    fadeOutIn([this] {
        if (mWalker) mWalker->setVisible(false);
        mStep = StepFirstAnimation;
        scrollBackground(0.5f);
        mFirstAnimation->setVisible(true);
        mFirstAnimation->play([this] { onPicnicAnimationFinished(); });
    });
}

void CPicnicLayer::onPicnicAnimationFinished() {
    // A skipped first animation keeps ticking while hidden, and its end may come during the second
    // one. The step no longer matches then, so it is ignored.
    if (mStep != StepFirstAnimation) return;
    mStep = StepIdle;
    if (!mHasSecondAnimation) {
        onAllAnimationFinished();
        return;
    }
    fadeOutIn([this] {
        mFirstAnimation->setVisible(false);
        mStep = StepSecondAnimation;
        mSecondAnimation->setVisible(true);
        mSecondAnimation->play([this] {
            // After a skip the step is already idle, so the animation's own end does not start the
            // next stage again.
            if (mStep != StepSecondAnimation) return;
            mStep = StepIdle;
            onAllAnimationFinished();
        });
    });
}

void CPicnicLayer::onAllAnimationFinished() {
    // Done under the flash, where the animations can vanish unseen. The loop takes the addresses
    // of the members so that it can clear them as well.
    fadeOutIn([this] {
        // Below the rank of two animations there is no second one to release.
        for (CPicnicEventAnimation** animation : {&mFirstAnimation, &mSecondAnimation}) {
            if (!*animation) continue;
            (*animation)->releaseTextures();
            (*animation)->removeFromParent();
            *animation = nullptr;
        }
        if (!startFairTalkIfNeeded()) popLotCharacters();
    });
}

void CPicnicLayer::playTalk(unsigned eventNo, std::function<void()> done) {
    auto* screen = CEventScreen::create();
    // Without a talk screen the outing goes straight on instead of stopping here.
    if (!screen) {
        if (done) done();
        return;
    }
    screen->setup(DatabaseEvent()->getDataWithNo(eventNo));
    addChild(screen, 2);
    screen->play(std::move(done));
}

// True means the hint has taken over and will lead to the treasures itself; false leaves that to
// the caller.
bool CPicnicLayer::startFairTalkIfNeeded() {
    const unsigned town = PicnicRules::hintTown(mPartner);
    if (town == 0) return false;
    mStep = StepHintTalk;
    scrollBackground(0.5f);
    if (mWalker) mWalker->setVisible(true);
    // The callbacks hold the layer weakly and look it up again at each stage, so a scene that has
    // been left is neither kept alive nor touched.
    WeakRef<CPicnicLayer> self(this);
    auto talk = [self, town] {
        auto layer = self.lock();
        if (!layer) return;
        layer->playTalk(kHintTalkBase + kTalksPerPartner * layer->mPartner.getID(), [self, town] {
            if (auto later = self.lock()) later->getFairHint(town);
        });
    };
    if (mWalker)
        mWalker->eventTalkWalk(talk);
    else
        talk();
    return true;
}

// Shows the hint and marks it as open, in the same main or other flag that hintTown reads, so that
// the next outing moves on to another base. The flags are written while the window is still up,
// not when it closes.
void CPicnicLayer::getFairHint(unsigned town) {
    auto* window = engine::create<CTownFairWindow>();
    WeakRef<CPicnicLayer> self(this);
    auto next = [self] {
        auto layer = self.lock();
        if (!layer) return;
        layer->runAction(sequence(delay(kAfterWindow), call([self] {
                                      if (auto later = self.lock()) {
                                          later->mStep = StepIdle;
                                          later->fadeOutIn([self] {
                                              if (auto last = self.lock()) last->popLotCharacters();
                                          });
                                      }
                                  })));
    };
    if (window) {
        window->setup(DatabaseTown()->getDataWithID(town), CTownFairWindow::TownFairKindHint, mPartner.isMain());
        addChild(window, 3);
        window->show(next);
    }
    if (mPartner.isMain())
        SaveTown()->setHintOpenFlagMain(town, true);
    else
        SaveTown()->setHintOpenFlagSub(town, true);
    SaveTown()->setHintNew(town, true);
    // With a window its close leads on; without one this call does, so the next stage starts once
    // either way.
    if (!window) next();
}

// The pair walks in first, and the three choices appear when it has arrived. A choice without a
// picture still appears as a button.
void CPicnicLayer::popLotCharacters() {
    mStep = StepTreasure;
    scrollBackground(0);
    if (mWalker) mWalker->setVisible(true);
    auto reveal = [this] {
        if (!mpTreasureNode) return;
        for (int k = 1; k <= int(kTreasures); ++k) {
            auto* button = mpTreasureNode->childByTag<ControlButton>(k);
            if (!button) continue;
            button->setVisible(true);
            button->setOpacity(0);
            if (auto* lot = createTreasureNode(unsigned(k))) {
                lot->setOpacity(0);
                lot->setPosition(button->contentSize() * 0.5f);
                button->addChild(lot, 1, kLotTag);
                lot->runAction(fadeIn(kTreasureFade));
            }
            button->runAction(fadeIn(kTreasureFade));
        }
    };
    if (mWalker)
        mWalker->treasureWalk(reveal);
    else
        reveal();
}

// Frames count from 0 up to the first missing one, named by category, choice and index. With none
// at all the answer is null.
Node* CPicnicLayer::createTreasureNode(unsigned k) {
    std::vector<Ref<SpriteFrame>> frames;
    for (unsigned index = 0;; ++index) {
        auto* frame = SpriteFrameCache::instance().frame(
            fmt::format("lot_{}_{}_{}.png", unsigned(mPartner.getShopID()), k, index));
        if (!frame) break;
        frames.emplace_back(frame);
    }
    if (frames.empty()) return nullptr;
    auto* sprite = Sprite::createWithFrame(frames.front().get());
    sprite->setScale(kLotScale);
    sprite->setTag(kLotTag);
    // The folk stand on the square, so each casts a contact shadow that fades in and out with it.
    sprite->setCascadeOpacityEnabled(true);
    if (auto* shadow = Sprite::createWithFrameName(kLotShadowFrame)) {
        shadow->setOpacity(kLotShadowOpacity);
        // The shadow is a child of the enlarged sprite, so this position is in cell units: (8, 1)
        // lies (24, 3) from the corner on screen.
        shadow->setPosition(kLotFeet);
        sprite->addChild(shadow, -1);
    }
    sprite->runAction(repeatForever(animate(std::move(frames), kLotFrameSeconds).get()));
    return sprite;
}

void CPicnicLayer::onTreasureButtonPushed(Node& sender) {
    // One pick per outing: a second tap, or one before the treasure stage, does nothing.
    if (mPicked || mStep != StepTreasure) return;
    mPicked = true;
    // Drawn in a statement of its own, so the kind always takes the first random value and the
    // share the second. Which button was pushed has no influence.
    const float kindRoll = CRandom::makeRandom();
    const TreasureUnit treasure = PicnicRules::treasure(mPartner.getShopID(), kindRoll, CRandom::makeRandom());
    if (!mpTreasureNode) return;
    for (int k = 1; k <= int(kTreasures); ++k) {
        auto* button = mpTreasureNode->childByTag<ControlButton>(k);
        if (!button) continue;
        button->setEnabled(false);
        // The two folk not chosen fade at once; the chosen one stays for another second.
        if (button != &sender) dismissLotCharacter(button);
    }
    popTreasure(treasure, sender.position());
    WeakRef<CPicnicLayer> self(this);
    Node* pushed = &sender;
    // The chosen one fades after 1 s, when the treasure's 0.9 s show is over, and the reward
    // follows half a second later.
    runAction(sequence(delay(1), call([self, pushed] {
                           if (auto layer = self.lock()) layer->dismissLotCharacter(pushed);
                       }),
                       delay(kAfterWindow), call([self, treasure] {
                           if (auto layer = self.lock()) layer->getTreasure(treasure);
                       })));
}

void CPicnicLayer::popTreasure(const TreasureUnit& treasure, glm::vec2 point) {
    PlaySe(CVendraSound::SeKira);
    Node* pop = nullptr;
    if (treasure.kind == TreasureUnit::Eggs) {
        auto* egg = Sprite::createWithFrameName("icon_egg.png");
        if (egg) {
            egg->setScale(2);
            // The count is a child of the doubled egg, so 1.5 appears as 3, the size of the
            // experience text.
            if (auto* count = bitmapLabel(fmt::format("{}", treasure.amount), 1.5f)) {
                count->setPosition(egg->contentSize().x, 0);
                egg->addChild(count);
            }
        }
        pop = egg;
    } else {
        pop = bitmapLabel(fmt::format("{}EXP", treasure.amount), 3);
    }
    if (!pop || !mpTreasureNode) return;
    pop->setPosition(point);
    // Lets the count fade together with the egg.
    pop->setCascadeOpacityEnabled(true);
    mpTreasureNode->addChild(pop, 2);
    pop->runAction(
        sequence(jumpBy(kTreasureFade, {0, 50}, 80, 1), delay(kAfterWindow), fadeOut(kTreasureFade), removeSelf()));
}

void CPicnicLayer::dismissLotCharacter(Node* button) {
    if (!button) return;
    if (auto* lot = button->childByTag(kLotTag)) lot->runAction(fadeOut(kTreasureFade));
}

// Eggs are added to the save data here, while experience is handed to its window with the
// partner's ID. Each path ends in the closing talk.
void CPicnicLayer::getTreasure(const TreasureUnit& treasure) {
    WeakRef<CPicnicLayer> self(this);
    auto talk = [self] {
        if (auto layer = self.lock()) layer->finishTalk();
    };
    if (treasure.kind == TreasureUnit::Eggs) {
        SaveUser()->addEgg(treasure.amount);
        runAction(sequence(delay(kAfterWindow), call(talk)));
        return;
    }
    auto* window = CAddExpWindow::create();
    if (!window) {
        talk();
        return;
    }
    window->setup(mPartner.getID(), treasure.amount);
    addChild(window, 3);
    window->show([self, talk] {
        if (auto layer = self.lock()) layer->runAction(sequence(delay(kAfterWindow), call(talk)));
    });
}

void CPicnicLayer::finishTalk() {
    WeakRef<CPicnicLayer> self(this);
    playTalk(PicnicRules::closingTalk(mPartner, CRandom::makeRandom(0, 1)), [self] {
        if (auto layer = self.lock()) layer->finishAction();
    });
}

// Asks for the friendship state before PicnicRules::finish raises the rank; the hearts must come
// first, as afterwards the state is worked out from the new rank.
void CPicnicLayer::finishAction() {
    if (mWalker) {
        mWalker->heroine()->action(0, 1, 1.25f, [] {});
        mWalker->partner()->action(0, 1, 1.0f, [] {});
        if (Savedata()->getFriendshipState(mPartner.getID()) == PicnicRules::kRankUpDue)
            mWalker->showHeartEffect(nullptr);
    }
    WeakRef<CPicnicLayer> self(this);
    // At 2.5 s the wait outlasts the two-second friendship notice.
    runAction(sequence(delay(kEndDelay), call([self] {
                           if (auto layer = self.lock())
                               if (layer->mScene) layer->mScene->onPicnicFinished();
                       })));
}

// Ends the current stage early through the same methods as its natural end. In the idle step of a
// change, and in the talk and treasure stages, it does nothing beyond the click.
void CPicnicLayer::onSkipButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    switch (mStep) {
        case StepFirstAnimation:
            onPicnicAnimationFinished();
            break;
        case StepSecondAnimation:
            // onAllAnimationFinished has no check of its own, so the step is set to idle here to
            // shut out the animation's later end.
            mStep = StepIdle;
            onAllAnimationFinished();
            break;
        case StepTalkingWalk:
            if (mWalker) {
                // Stops a talk still to come and removes an open one, which would otherwise stay
                // over the first animation.
                mWalker->unschedule(kWalkTalkKey);
                if (auto* talk = mWalker->childByTag(CPairWalkManager::kTalkTag)) talk->removeFromParent();
            }
            onTalkingWalkFinished();
            break;
        default:
            break;
    }
}

// ---- scene

bool CPicnicScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    setCockpitEnable(false);
    setFrameType(FrameTypeWide);
    // The frames of the lot folk must be in the cache before createTreasureNode looks for them by
    // name.
    SpriteFrameCache::instance().addAtlas(kLotAtlas);
    mLayer = addSceneLayer<CPicnicLayer>(*this, "CPicnicLayer");
    // Without the layer the scene is not made, so the other methods use it unchecked.
    if (!mLayer) return false;
    listenForBackKey();
    return true;
}

void CPicnicScene::setup(const CCharacterData& partner) {
    mPartner = partner;
    mLayer->setup(partner);
}

void CPicnicScene::onEnter() {
    CBaseScene::onEnter();
    PlayBgm(kPicnicBgm);
}

void CPicnicScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    // The end of a transition can be reported again if the scene is returned to; the flag keeps
    // the outing from starting over.
    if (mStarted) return;
    mStarted = true;
    mLayer->start();
}

// Books the outing and goes home, at once if friendship stayed the same, otherwise after a message
// with the old and new food level cap. That message names the character looked up for the
// partner's category, who need not be the partner.
void CPicnicScene::onPicnicFinished() {
    const auto rise = PicnicRules::finish(mPartner);
    if (!rise) {
        goHome();
        return;
    }
    const CCharacterData chef = DatabaseCharacter()->getDataWithCategory(mPartner.getShopID(), true);
    // Keeps the scene alive until the message has been closed and its callback has run.
    Ref<CPicnicScene> self(this);
    ShowMessageCallback(
        "最大料理レベルUP",
        fmt::format("{}の料理の\n最大レベルがUP！\n<c>({} → {})<c>", chef.getName(), rise->before, rise->after),
        [self] { self->goHome(); });
}

void CPicnicScene::goHome() {
    if (auto* home = CHomeScene::create()) changeScene(home);
}
