/*
 * Draws the stall's table and turns taps on it into calls on the scene. The layer owns helpers for
 * the slots, the dish card, the skill gauge and the fair boards, which find their nodes in the
 * loaded layout by tag. Loading attaches them, and setup then fills them from the save. The scene
 * has to be set before sparkles and most pushes can work. updateDish redraws a slot and, if it is
 * the selected one, the card as well; mSelectedDish is the link between the two and is -1 when no
 * dish is selected.
 */
#include "Classes/scenes/shop/CShopLayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr float kNewMarkWait = 0.4f;
constexpr float kNewMarkBeat = 0.2f;
constexpr const char* kUserNameTag = "<username>";
constexpr Color3B kPressedTint{180, 180, 180};
constexpr const char* kLevelUpText = "Lv. UP!";
constexpr const char* kLevelUpParticles = "particles/food_lvup.xml";
constexpr const char* kSparkleParticles = "particles/food_new.xml";
constexpr const char* kFairBoard = "fair_board.png";
constexpr const char* kSpecialFairBoard = "fair_board_rainbow.png";
constexpr const char* kSpecialRank = "SP";
constexpr const char* kEmptyText = "販売する";
constexpr const char* kEmptyFrame = "table_button_1.png";
constexpr float kLevelUpScale = 3.0f;
constexpr float kLevelUpLetterStep = 0.05f;
constexpr float kLevelUpRise = 50;
constexpr float kLevelUpJump = 20;
constexpr float kLevelUpPopSeconds = 0.2f;
constexpr float kLevelUpShowSeconds = 1.5f;
constexpr float kLevelUpFadeSeconds = 0.2f;
constexpr float kBurstHeightFactor = 0.25f;
constexpr float kGrowSeconds = 0.2f;
constexpr int kButtonRowActionTag = 0x5e7;
constexpr float kPointDelay = 0.5f;
constexpr unsigned kTutorialSlots = 3;
constexpr const char* kRefillHint = "料理をタップして補充しよう";
constexpr float kRefillHintSeconds = 2;
}  // namespace

// ---- one slot

glm::vec2 CDish::getDishPosition(unsigned index, unsigned count) {
    static constexpr float kBack = 280, kFront = 150;
    static constexpr glm::vec2 kPositions[CSavedataShop::kSlotCount][CSavedataShop::kSlotCount] = {
        {{320, kBack}},
        {{235, kBack}, {405, kBack}},
        {{235, kBack}, {320, kFront}, {405, kBack}},
        {{235, kBack}, {405, kBack}, {235, kFront}, {405, kFront}},
        {{150, kBack}, {235, kFront}, {320, kBack}, {405, kFront}, {490, kBack}},
        {{150, kBack}, {320, kBack}, {490, kBack}, {150, kFront}, {320, kFront}, {490, kFront}},
    };
    // A count of 0 or above the slot maximum is pulled into range so that a row of the table
    // exists for it; an index beyond the count gives the origin. With 3 dishes, index 1 is {320,
    // 150}, the middle one in front.
    count = std::clamp<unsigned>(count, 1, CSavedataShop::kSlotCount);
    return index < count ? kPositions[count - 1][index] : glm::vec2{0, 0};
}

void CDish::attach(Node* node) {
    mNode = node;
    if (!node) return;
    mButton = dynamic_cast<ControlButton*>(node->childByTag(TagButton));
    mFoodImage = dynamic_cast<Sprite*>(node->childByTag(TagFood));
    mEmptyNode = node->childByTag(TagEmpty);
    if (mEmptyNode) {
        mEmptyImage = dynamic_cast<Sprite*>(mEmptyNode->childByTag(TagEmptyImage));
        mEmptyLabel = dynamic_cast<Label*>(mEmptyNode->childByTag(TagEmptyLabel));
    }
    mStockLabel = dynamic_cast<Label*>(node->childByTag(TagStock));
    mPrice = dynamic_cast<Label*>(node->childByTag(TagPrice));
    // The layout's height is kept because place moves the image: a drop started during another one
    // must still land here.
    if (mFoodImage) mFoodBaseY = mFoodImage->y();
    // The slot's button is only its tap area.
    if (mButton) mButton->setOpacity(0);
}

void CDish::setup(const CSavedataShop::FoodSet& set, unsigned index) {
    if (!mNode) return;
    // Zero means no sparkle; only a dish with stock left sets the id again below.
    mShownFoodID = 0;
    const unsigned count = SaveShop()->getDishMax();
    mNode->setVisible(index < count);
    const bool filled = set.foodID != 0;
    // The pills and the food share the dish's visibility; the empty plate stands alone.
    for (const auto& child : mNode->children())
        if (child.get() != mButton && child.get() != mEmptyNode) child->setVisible(filled);
    if (mEmptyNode) mEmptyNode->setVisible(!filled);
    if (mStockLabel) mStockLabel->setString("");
    if (index >= count) return;
    // The sparkle belongs to the food shown before, so it has to go even when the slot is now
    // empty.
    stopStateEffect();
    mNode->setPosition(getDishPosition(index, count));
    if (!filled) {
        if (mEmptyLabel) mEmptyLabel->setString(kEmptyText);
        if (mEmptyImage) changeTextureFrame(mEmptyImage, kEmptyFrame);
        return;
    }
    const CFoodData food = DatabaseFood()->getDataWithID(set.foodID);
    if (mFoodImage) changeTextureFrame(mFoodImage, food.getSmallImageName());
    if (mPrice) mPrice->setString(fmt::format("{}", food.getCurrentPrice()));
    const unsigned left = set.getLeftStock();
    if (mStockLabel) {
        // A sold-out dish stays on the table with a red 0, while mShownFoodID stays zero and keeps
        // it from sparkling.
        mStockLabel->setBitmapFont(left == 0 ? kZunoRedFont : kZunoFont);
        mStockLabel->setString(std::to_string(left));
    }
    if (left > 0) mShownFoodID = set.foodID;
    startStateEffect();
}

// Brings the food onto the slot after the wait: it fades in while moving from kPlaceDrop off its
// base height, then is squashed and springs back. The stock label and the sparkle come only at the
// landing, so neither shows over a plate that still looks empty.
void CDish::place(float wait) {
    if (!mFoodImage) return;
    if (mStockLabel) mStockLabel->setVisible(false);
    // A drop or pop cut short can leave the image at an odd scale or height, so both are reset
    // before the new run.
    mFoodImage->stopAllActions();
    mFoodImage->setScale(1);
    mFoodImage->setPosition(mFoodImage->x(), mFoodBaseY + kPlaceDrop);
    mFoodImage->setOpacity(0);
    mFoodImage->setVisible(false);
    mFoodImage->runAction(
        sequence(hide(), delay(wait), show(),
                 spawn(fadeIn(kPlaceSeconds), moveTo(kPlaceSeconds, {mFoodImage->x(), mFoodBaseY})), call([this] {
                     startStateEffect();
                     if (mStockLabel) mStockLabel->setVisible(true);
                 }),
                 sineOut(scaleTo(kPlaceSeconds, 1.0f, kPlaceSquash)), sineIn(scaleTo(kPlaceSeconds, 1.0f, 1.0f))));
}

glm::vec2 CDish::effectPoint() const {
    // The image must exist; both effects that use this point check it before calling. For an image
    // 80 high the point lies 20 above its position.
    return mFoodImage->position() + glm::vec2{0, kBurstHeightFactor * mFoodImage->contentSize().y};
}

void CDish::startStateEffect() {
    // Removing the old one first keeps repeated calls from stacking sparkles.
    stopStateEffect();
    if (!mScene || !mNode || !mFoodImage || mShownFoodID == 0) return;
    // The sparkle marks a dish that one of the scene's current fairs contains, so it has to be
    // worked out again when that list changes; startStateEffects does so for the whole table.
    const auto& fairs = mScene->getFairIDs();
    const bool needed = std::any_of(fairs.begin(), fairs.end(), [this](unsigned id) {
        return DatabaseFair()->getDataWithID(id).containsFood(mShownFoodID);
    });
    if (!needed) return;
    if (auto* sparkle = ParticleSystem::createWithFile(kSparkleParticles)) {
        sparkle->setTag(kSparkleTag);
        sparkle->setPosition(effectPoint());
        mNode->addChild(sparkle);
    }
}

void CDish::stopStateEffect() {
    if (!mNode) return;
    if (Node* sparkle = mNode->childByTag(kSparkleTag)) sparkle->removeFromParent();
}

bool CDish::isSparkling() const { return mNode && mNode->childByTag(kSparkleTag); }

void CDish::pop() {
    if (!mFoodImage) return;
    mFoodImage->stopAllActions();
    mFoodImage->setScale(1);
    mFoodImage->runAction(sequence(scaleTo(kPopSeconds, kPopScale), scaleTo(kPopSeconds, 1.0f)));
}

void CDish::showLevelUpEffect() {
    // The words fly on the status bar's effect layer, above every window; without a bar nothing is shown.
    CBaseScene* scene = CBaseScene::getCurrentScene();
    Node* effects = scene && scene->getCockpit() ? scene->getCockpit()->getCpEffectNode() : nullptr;
    if (!effects || !mNode || !mFoodImage) return;
    if (auto* label = createZunoLabel(kLevelUpText)) {
        // The label is added to the cockpit's layer, not to the slot, so the slot's anchor is
        // first taken to world space.
        label->setPosition(mNode->convertToWorldSpace(mNode->anchorPointInPoints()) + glm::vec2{0, kLevelUpRise});
        label->setScale(kLevelUpScale);
        // The letters are sprites of their own: without the cascade the closing fade of the label
        // would not reach them.
        label->setCascadeOpacityEnabled(true);
        effects->addChild(label);
        // The letters hop in one after another.
        for (std::size_t index = 0; index < label->characterCount(); ++index) {
            Sprite* letter = label->letter(index);
            if (!letter) continue;
            letter->setOpacity(0);
            letter->setScale(0);
            // Letter i starts i * 0.05 s late: the seventh, the exclamation mark, begins at 0.3 s
            // and is done at 0.5 s, well before the words start to fade at 1.5 s.
            letter->runAction(sequence(delay(float(index) * kLevelUpLetterStep), fadeTo(0, 255),
                                       spawn(sineOut(scaleTo(kLevelUpPopSeconds, 1.0f)),
                                             jumpBy(kLevelUpPopSeconds, {0, 0}, kLevelUpJump, 1))));
        }
        label->runAction(sequence(delay(kLevelUpShowSeconds), fadeOut(kLevelUpFadeSeconds), removeSelf()));
    }
    if (auto* burst = ParticleSystem::createWithFile(kLevelUpParticles)) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(effectPoint());
        mNode->addChild(burst);
    }
}

void CDish::startSelectAnimation() {
    if (!mFoodImage) return;
    // The tag lets the blink be stopped without touching a drop or pop on the same image. A blink
    // already running is not looked for, so callers stop the old one first, as onDishButtonPushed
    // does.
    mFoodImage->runAction(
        repeatForever(sequence(fadeTo(CShopLayer::kSelectBlinkSeconds, CShopLayer::kSelectBlinkOpacity),
                               fadeTo(CShopLayer::kSelectBlinkSeconds, 255)))
            ->setTag(CShopLayer::kSelectBlinkTag));
}

void CDish::stopSelectAnimation() {
    if (!mFoodImage) return;
    mFoodImage->stopActionByTag(CShopLayer::kSelectBlinkTag);
    // The blink can be stopped half faded, so full opacity is put back.
    mFoodImage->setOpacity(255);
}

void CDish::setEnabled(bool enabled) {
    if (mButton) mButton->setEnabled(enabled);
}

// ---- the dish card

void CDishWindow::setRootNode(Node* root) {
    mRoot = root;
    if (!root) return;
    mCategoryIcon = dynamic_cast<Sprite*>(root->childByTag(TagCategory));
    mNameLabel = dynamic_cast<Label*>(root->childByTag(TagName));
    mLevelLabel = dynamic_cast<Label*>(root->childByTag(TagLevel));
    mPriceLabel = dynamic_cast<Label*>(root->childByTag(TagPrice));
    mTargetNode = root->childByTag(TagTargets);
    mExpLabel = dynamic_cast<Label*>(root->childByTag(TagExp));
    // A tap on the card is the card's: it does not close it.
    auto* touches = create<TouchListener>();
    touches->swallowTouches = true;
    touches->began = [this](const Touch& touch) {
        // A card that is hidden or scaled to nothing must not claim touches, or it would swallow
        // taps meant for what lies behind it.
        if (!mRoot->isVisible() || mRoot->scale() <= 0) return false;
        const glm::vec2 local = mRoot->convertToNodeSpace(touch.location);
        const glm::vec2 size = mRoot->contentSize();
        return local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
    };
    root->addListener(touches);
    root->setScale(0);
    root->setVisible(false);
}

void CDishWindow::setup(const CSavedataShop::FoodSet& set) {
    // An empty slot leaves the card's contents as they were; updateDish closes the card in that
    // case.
    if (set.foodID == 0) return;
    const CFoodData food = DatabaseFood()->getDataWithID(set.foodID);
    if (mCategoryIcon)
        changeTextureFrame(mCategoryIcon, fmt::format("icon_category_{}_2.png", unsigned(food.getCategory())));
    if (mNameLabel) mNameLabel->setString(food.getName());
    if (mLevelLabel) mLevelLabel->setString(fmt::format("Lv.{}/{}", food.getCurrentLevel(), food.getMaxLevel()));
    if (mPriceLabel) mPriceLabel->setString(fmt::format("{}G", food.getCurrentPrice()));
    if (mTargetNode) {
        // The icons carry the tags 0 and 1, one for each target; VisitorCategoryAny has no picture
        // and hides its icon.
        const VisitorCategory targets[] = {food.getTarget1(), food.getTarget2()};
        for (int k = 0; k < 2; ++k) {
            auto* icon = dynamic_cast<Sprite*>(mTargetNode->childByTag(k));
            if (!icon) continue;
            icon->setVisible(targets[k] != VisitorCategoryAny);
            if (targets[k] != VisitorCategoryAny)
                changeTextureFrame(icon, fmt::format("icon_target_{}.png", unsigned(targets[k])));
        }
    }
    if (mExpLabel) {
        // At the top level there is no next step to count towards, so the line is blank; below it
        // the text shows progress such as 30/100.
        mExpLabel->setString(food.getCurrentLevel() < food.getMaxLevel()
                                 ? fmt::format("次レベルまで\n{}/{}", food.getCurrentExp(), food.getNextExp())
                                 : "");
    }
}

void CDishWindow::open() {
    if (!mRoot) return;
    // The stop matters when a close is under way: its final hide would otherwise make the card
    // vanish just after opening. The growth goes on from the current scale.
    mRoot->stopAllActions();
    mRoot->setVisible(true);
    mRoot->runAction(scaleTo(kScaleSeconds, 1.0f));
}

void CDishWindow::close() {
    if (!mRoot) return;
    mRoot->stopAllActions();
    mRoot->runAction(sequence(scaleTo(kScaleSeconds, 0.0f), hide()));
}

// Still true while the card shrinks, since the hide comes at the end of close.
bool CDishWindow::isOpen() const { return mRoot && mRoot->isVisible(); }

// ---- the skill gauge

void CSkillGauge::setRootNode(Node* root) {
    mRoot = root;
    if (!root) return;
    if (Node* bar = root->childByTag(TagBarNode)) {
        mBar = dynamic_cast<Sprite*>(bar->childByTag(TagBar));
        mPercentLabel = dynamic_cast<Label*>(bar->childByTag(TagPercent));
        mFullMark = bar->childByTag(TagFull);
    }
    mHintMark = root->childByTag(TagHint);
    mSkillNameLabel = dynamic_cast<Label*>(root->childByTag(TagSkillName));
    mButton = dynamic_cast<ControlButton*>(root->childByTag(TagButton));
    if (!mHintMark) return;
    const unsigned chef = SaveShop()->getChef();
    // The hint needs all four: its tutorial unfinished, the fan rate at the threshold or above, no
    // skill running and the gauge not yet full. It is decided once, when the root is set.
    const bool hint = !SaveUser()->getTutorialFinished(kHintTutorial) &&
                      Savedata()->getTotalFanRate() >= kHintFanRate && !SaveChef()->isSkillEffecting(chef) &&
                      SaveChef()->getSkillPoint(chef) < Savedata()->getSkillPointMax(chef);
    mHintMark->setVisible(hint);
    if (hint) {
        mHintMark->setScale(CShopLayer::kNewMarkScale);
        mHintMark->runAction(
            repeatForever(sequence(delay(kNewMarkWait), scaleTo(kNewMarkBeat, CShopLayer::kNewMarkBeatScale),
                                   scaleTo(kNewMarkBeat, CShopLayer::kNewMarkScale))));
    }
}

void CSkillGauge::setup(ShopCategory category) {
    if (!mRoot) return;
    if (mSkillNameLabel)
        mSkillNameLabel->setString(DatabaseCharacter()->getDataWithCategory(category, true).getSkillName());
    if (mButton) {
        const std::string frame = fmt::format("button_skill_{}.png", unsigned(category));
        for (auto state : {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled})
            mButton->setBackgroundFrame(state, frame);
        // The three states share one picture, so the tint is what sets the pressed and disabled
        // looks apart.
        for (auto state : {ControlState::Highlighted, ControlState::Disabled})
            if (auto* background = mButton->backgroundSprite(state)) background->setColor(kPressedTint);
    }
    if (mFullMark) {
        mFullMark->stopAllActions();
        mFullMark->runAction(
            repeatForever(sequence(scaleTo(kFullPulseSeconds, kFullPulseScale), scaleTo(kFullPulseSeconds, 1.0f))));
    }
    // Until the story tutorial is finished the gauge stays hidden; the fever step of
    // tutorialControl brings it back.
    if (!Savedata()->isStoryTutorialFinished()) mRoot->setVisible(false);
}

void CSkillGauge::updateParameters(ShopCategory category) {
    if (SaveChef()->isSkillEffecting(category)) {
        // While the skill runs the bar shows what is left of it: a count of 5 out of 20 leaves
        // 0.75. The lower bound of 1 avoids a division by zero, and a count past the maximum stops
        // at an empty bar.
        const unsigned max = std::max(1u, Savedata()->getSkillEffectCountMax(category));
        const float left = 1.0f - float(SaveChef()->getSkillEffectCount(category)) / float(max);
        if (mBar) mBar->setScaleX(std::max(0.0f, left));
        if (mPercentLabel) mPercentLabel->setVisible(false);
        if (mFullMark) mFullMark->setVisible(false);
        if (mButton) mButton->setEnabled(false);
        return;
    }
    const float rate = Savedata()->getSkillPointRate(category);
    if (mBar) mBar->setScaleX(rate);
    if (mPercentLabel) {
        // The percentage is cut, not rounded, and stays hidden below a full gauge: 0.999 would
        // read 99%.
        mPercentLabel->setString(fmt::format("{}%", unsigned(rate * 100)));
        mPercentLabel->setVisible(rate >= 1);
    }
    // The button works below a full gauge too; what a push then does is up to the scene.
    if (mButton) mButton->setEnabled(true);
    if (mFullMark) mFullMark->setVisible(rate >= 1);
}

void CSkillGauge::hideHint() {
    if (mHintMark) mHintMark->setVisible(false);
}

// ---- fair boards

void CFairList::setRootNode(Node* root) {
    mRoot = root;
    for (unsigned index = 0; index < kBoardCount; ++index) {
        Node* board = root ? root->childByTag(int(index) + 1) : nullptr;
        mBoards[index] = board;
        if (!board) continue;
        board->setCascadeOpacityEnabled(true);
        // Boards start transparent; updateParameter fades one in when it is given a new fair.
        board->setOpacity(0);
    }
}

void CFairList::updateParameter(unsigned oldID, unsigned newID, Node* board, float wait) {
    // An unchanged id leaves the board alone, so a call with the same fairs does not replay the
    // slide.
    if (!board || newID == oldID) return;
    board->stopAllActions();
    if (newID == 0) {
        // The slide-in may have been cut short, so the board is first put into its fully shown
        // state and leaves from there.
        board->setPosition(0, board->y());
        board->setOpacity(255);
        board->runAction(
            sequence(delay(wait), sineOut(spawn(fadeOut(kSlideSeconds), moveTo(kSlideSeconds, {kSlide, board->y()})))));
        return;
    }
    const CTownData town = DatabaseTown()->getDataWithID(SaveUser()->getTown());
    const CFairData fair = DatabaseFair()->getDataWithID(newID);
    if (auto* name = dynamic_cast<Label*>(board->childByTag(TagName))) name->setString(fair.getName());
    // A bonus fair of the present town reads SP on the rainbow board in place of its rank number.
    const bool special = town.containsBonusFair(newID);
    if (auto* rank = dynamic_cast<Label*>(board->childByTag(TagRank))) {
        rank->setString(special ? std::string(kSpecialRank) : fmt::format("{}", fair.getRank()));
        rank->setPositionX(special ? kSpecialRankX : kRankX);
    }
    if (auto* picture = dynamic_cast<Sprite*>(board->childByTag(TagBoard)))
        changeTextureFrame(picture, special ? kSpecialFairBoard : kFairBoard);
    // When one fair replaces another the new text is set at once and the board comes in from
    // kSlide again; the old fair does not slide out.
    board->setPosition(kSlide, board->y());
    board->setOpacity(0);
    board->runAction(
        sequence(delay(wait), sineOut(spawn(fadeIn(kSlideSeconds), moveTo(kSlideSeconds, {0, board->y()})))));
}

// ---- layer

void CShopLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpFront", mpFront);
    layout.member("mpTableImage", mpTableImage);
    layout.member("mpCharacterImage", mpCharacterImage);
    layout.member("mpMessageWindowNode", mpMessageWindowNode);
    layout.member("mpTableNode", mpTableNode);
    layout.member("mpFeverNode", mpFeverNode);
    layout.member("mpFairNode", mpFairNode);
    layout.member("mpFairHintNode", mpFairHintNode);
    layout.member("mpButtonNode", mpButtonNode);
    layout.member("mpFairHintButton", mpFairHintButton);
    layout.member("mpFairHintNew", mpFairHintNew);
    layout.member("mpDevelopmentButton", mpDevelopmentButton);
    layout.member("mpSkillButton", mpSkillButton);
    layout.member("mpFairButton", mpFairButton);
    layout.member("mpMissionButton", mpMissionButton);
    layout.member("mpMySetButton", mpMySetButton);
    layout.member("mpBackButton", mpBackButton);
    layout.member("mpDevelopNew", mpDevelopNew);
    layout.member("mpFairNew", mpFairNew);
    layout.member("mpMissionNew", mpMissionNew);
    // Sounds are the scene's: each handler chooses its own.
    layout.member("mpDishWindowNode", mpDishWindowNode);
    layout.quietButtonWhileActive("onDishButtonPushed", [this](ControlButton& button) {
        // The parent's tag tells the slots apart, counted from 1: tag 3 is slot 2. A button
        // without a parent gives -1 and is dropped.
        const int slot = button.parent() ? button.parent()->tag() - 1 : -1;
        if (slot >= 0 && slot < int(mDishes.size())) onDishButtonPushed(unsigned(slot));
    });
    // The card stays tappable while it scales out; with no slot selected its buttons do nothing.
    layout.quietButtonWhileActive("onChangeButtonPushed", [this](Node&) {
        if (mScene && mSelectedDish >= 0) mScene->onFoodChangeButtonPushed(unsigned(mSelectedDish));
    });
    layout.quietButtonWhileActive("onAddButtonPushed", [this](Node&) {
        if (mScene && mSelectedDish >= 0) mScene->onFoodAddButtonPushed(unsigned(mSelectedDish));
    });
    layout.quietButtonWhileActive("onAllRemoveButtonPushed", [this](Node&) {
        if (mScene) mScene->onAllRemoveButtonPushed();
    });
    layout.quietButtonWhileActive("onBackButtonPushed", [this](Node&) {
        if (mScene) mScene->onBackButtonPushed();
    });
    layout.quietButtonWhileActive("onPictureButtonPushed", [this](Node&) {
        if (mScene) mScene->onPictureButtonPushed();
    });
    layout.quietButtonWhileActive("onSkillButtonPushed", [this](Node&) {
        if (mScene) mScene->onSkillButtonPushed();
        mSkillGauge.hideHint();
    });
    layout.quietButtonWhileActive("onDevelopmentButtonPushed", [this](Node&) {
        if (mScene) mScene->onDevelopmentButtonPushed();
    });
    layout.quietButtonWhileActive("onMySetButtonPushed", [this](Node&) {
        if (mScene) mScene->onMySetButtonPushed();
    });
    layout.quietButtonWhileActive("onMissionButtonPushed", [this](Node&) {
        if (mpMissionNew) mpMissionNew->setVisible(false);
        if (mScene) mScene->onMissionButtonPushed();
    });
    layout.quietButtonWhileActive("onFairButtonPushed", [this](Node&) {
        if (mScene) mScene->onFairButtonPushed();
    });
    layout.quietButtonWhileActive("onFairInfoButtonPushed", [this](Node&) {
        if (mScene) mScene->onFairInfoButtonPushed();
        if (mpFairHintNew) mpFairHintNew->setVisible(false);
        // The save remembers that this town's hint has been seen, so setupNew does not bring the
        // mark back.
        SaveTown()->setHintNew(SaveUser()->getTown(), false);
    });
}

void CShopLayer::setScene(CShopScene* scene) {
    mScene = scene;
    for (auto& dish : mDishes) dish.setScene(scene);
}

void CShopLayer::onNodeLoaded() {
    for (unsigned slot = 0; slot < mDishes.size(); ++slot)
        mDishes[slot].attach(mpTableNode ? mpTableNode->childByTag(int(slot) + 1) : nullptr);
    mDishWindow.setRootNode(mpDishWindowNode);
    mSkillGauge.setRootNode(mpFeverNode);
    mFairList.setRootNode(mpFairNode);
    mMessageNode = mpMessageWindowNode;
    if (mMessageNode) {
        mMessageLabel = dynamic_cast<Label*>(mMessageNode->childByTag(kMessageLabelTag));
        mMessageNode->setScale(0);
        mMessageNode->setVisible(false);
    }
}

void CShopLayer::setup(const CCharacterData& chef) {
    // The chef comes first: the picture and the gauge below read it.
    mChef = chef;
    updateDishes();
    dismissDishWindow();
    updatePicture();
    if (mpCharacterImage) mpCharacterImage->setVisible(Savedata()->isStoryTutorialFinished());
    // Only the night pictures are set; by day those of the layout stay.
    if (!Savedata()->isDayTime()) {
        if (mpBackground) mpBackground->setTexture("shop_bg_night.png");
        if (mpFront) mpFront->setTexture("shop_bg_front_night.png");
    }
    if (mpTableImage) mpTableImage->setTexture(fmt::format("shop_bg_{}.png", SaveShop()->getDishMax()));
    mSkillGauge.setup(mChef.getShopID());
    mSkillGauge.updateParameters(mChef.getShopID());
    if (mpMissionButton) mpMissionButton->setEnabled(SaveShop()->isMissionReady());
    if (mpFairButton) mpFairButton->setEnabled(SaveUser()->getTutorialFinished(CShopScene::kTutorialFair));
    // The set button's visibility has to be settled before the row is arranged, since
    // arrangeButtonRow spaces only visible items.
    if (Node* item = footItem(mpMySetButton)) item->setVisible(Savedata()->isMySetEnabled());
    arrangeButtonRow(0);
    if (mpFairHintNode) mpFairHintNode->setVisible(Savedata()->isPicnicEnabled());
    setupNew();
    for (Node* mark : {mpDevelopNew, mpFairNew, mpMissionNew, mpFairHintNew}) playNewAnimation(mark);
}

void CShopLayer::setupNew() {
    // Until the story tutorial is finished this leaves all four marks hidden, whatever the save
    // says.
    const bool finished = Savedata()->isStoryTutorialFinished();
    bool developNew = false;
    if (finished) {
        for (const auto& food : DatabaseFood()->getAllData()) {
            if (Savedata()->isFoodReadyToOpen(food.getID()) && SaveFood()->isNew(food.getID())) {
                developNew = true;
                break;
            }
        }
    }
    if (mpDevelopNew) mpDevelopNew->setVisible(developNew);
    if (mpFairNew) mpFairNew->setVisible(false);
    if (mpFairHintNew) mpFairHintNew->setVisible(finished && SaveTown()->getHintNew(SaveUser()->getTown()));
    const bool missionNew = finished && SaveShop()->isMissionReady() &&
                            (SaveShop()->getMissionNew() || SaveShop()->isDailyMissionNormCleared());
    if (mpMissionNew) mpMissionNew->setVisible(missionNew);
    if (missionNew && mpMissionButton) mpMissionButton->setEnabled(true);
}

void CShopLayer::setCovered(bool covered) {
    // The chef, the table and everything on it, the gauge, the boards and the buttons; the backdrop and the
    // awning show above the panel.
    for (Node* part : {static_cast<Node*>(mpCharacterImage), static_cast<Node*>(mpTableImage), mpTableNode, mpFeverNode,
                       mpFairNode, mpFairHintNode, mpMessageWindowNode, mMessageNode, mpDishWindowNode, mpButtonNode})
        if (part) part->setCovered(covered);
}

void CShopLayer::refreshMission() {
    if (mpMissionButton) mpMissionButton->setEnabled(SaveShop()->isMissionReady());
    setupNew();
}

void CShopLayer::playNewAnimation(Node* mark) {
    if (!mark) return;
    // One beat takes 0.8 s: a wait of 0.4 s, then 0.2 s to the beat scale and 0.2 s back. The stop
    // keeps a repeated call from running two beats at once.
    mark->stopAllActions();
    mark->setScale(kNewMarkScale);
    mark->runAction(repeatForever(
        sequence(delay(kNewMarkWait), scaleTo(kNewMarkBeat, kNewMarkBeatScale), scaleTo(kNewMarkBeat, kNewMarkScale))));
}

void CShopLayer::updateDishes() {
    for (unsigned slot = 0; slot < mDishes.size(); ++slot) updateDish(slot);
}

void CShopLayer::updateDish(unsigned slot) {
    if (slot >= mDishes.size()) return;
    const auto set = SaveShop()->getFoodSet(slot);
    mDishes[slot].setup(set, slot);
    // The card follows only its own slot. When that slot has been emptied there is nothing to
    // describe, so the selection ends too.
    if (int(slot) != mSelectedDish) return;
    if (set.foodID != 0) {
        mDishWindow.setup(set);
    } else {
        dismissDishWindow();
    }
}

void CShopLayer::dismissDishWindow() {
    mDishWindow.close();
    // Without this the next tap on the same full dish would count as its second and go straight to
    // the food change.
    mSelectedDish = -1;
    for (unsigned slot = 0; slot < mDishes.size(); ++slot) stopDishSelectAnimation(slot);
}

void CShopLayer::stopDishSelectAnimation(unsigned slot) {
    if (slot < mDishes.size()) mDishes[slot].stopSelectAnimation();
}

void CShopLayer::onDishButtonPushed(unsigned slot) {
    if (!mScene) return;
    const auto set = SaveShop()->getFoodSet(slot);
    const bool full = set.getLeftStock() >= SaveShop()->getStockMax();
    // The cases in order: a second tap on a selected full dish changes the food, an empty slot
    // asks for one, a dish short of stock goes to the scene for adding, and a full one just opens
    // its card.
    if (int(slot) == mSelectedDish && full) {
        mScene->onFoodChangeButtonPushed(slot);
        return;
    }
    if (set.foodID == 0) {
        mScene->onFoodChangeButtonPushed(slot);
        dismissDishWindow();
        return;
    }
    PlaySe(CVendraSound::SeClick);
    for (unsigned other = 0; other < mDishes.size(); ++other) stopDishSelectAnimation(other);
    // The selection is set before the scene is called, so an updateDish for this slot made during
    // that call fills the card; for a full dish the card is filled here.
    mSelectedDish = int(slot);
    mDishes[slot].startSelectAnimation();
    if (!full) {
        mScene->onFoodAddButtonPushed(slot);
    } else {
        mDishWindow.setup(set);
    }
    mDishWindow.open();
}

void CShopLayer::updatePicture() {
    if (mpCharacterImage && mChef.getID() != 0)
        mpCharacterImage->setTexture(mChef.getPictureImageName(kNormalExpression));
}

// The tagged action on the layer, not the bubble, stands for the message: it runs until the chef's
// normal face is back.
bool CShopLayer::isMessageShowing() const { return isActionTagRunning(kMessageActionTag); }

void CShopLayer::showMessage(const CShopTalkData& line, bool force) {
    if (!Savedata()->isStoryTutorialFinished()) return;
    // An ordinary line is dropped, not queued, while another is up; a forced one replaces it.
    if (!force && isMessageShowing()) return;
    std::string text = line.getMessage();
    const std::string name = SaveUser()->getName();
    // The search goes on behind the inserted name, so a name that itself contains the tag cannot
    // make it loop. A tag found at 3 and a name of four bytes let it resume at 7.
    for (auto at = text.find(kUserNameTag); at != std::string::npos; at = text.find(kUserNameTag, at + name.size()))
        text.replace(at, std::string_view(kUserNameTag).size(), name);
    if (mMessageNode) {
        mMessageNode->setVisible(true);
        if (mMessageLabel) mMessageLabel->setString(text);
        // A forced line may come in the middle of the old bubble's run; the stop and the scale of
        // 0 make the new one grow from nothing.
        mMessageNode->stopAllActions();
        mMessageNode->setScale(0);
        mMessageNode->runAction(sequence(scaleTo(kBubbleScaleSeconds, 1.0f), delay(kBubbleHoldSeconds),
                                         scaleTo(kBubbleScaleSeconds, 0.0f)));
    }
    if (mpCharacterImage) mpCharacterImage->setTexture(mChef.getPictureImageName(line.getExpression()));
    // Otherwise the previous line's timer would put the normal face back in the middle of this
    // one.
    stopActionByTag(kMessageActionTag);
    runAction(sequence(delay(kMessageSeconds), call([this] { updatePicture(); }))->setTag(kMessageActionTag));
}

void CShopLayer::showFairs(const std::vector<unsigned>& fairIDs) {
    for (unsigned index = 0; index < CFairList::kBoardCount; ++index) {
        // Places past the end of either list count as id 0: going from {4, 7} to {4} leaves the
        // first board still and slides the second out. Board i waits i steps, so changes run along
        // the row.
        const unsigned before = index < mShownFairIDs.size() ? mShownFairIDs[index] : 0;
        const unsigned now = index < fairIDs.size() ? fairIDs[index] : 0;
        mFairList.updateParameter(before, now, mFairList.board(index), float(index) * kFairBoardStep);
    }
    mShownFairIDs = fairIDs;
}

void CShopLayer::startStateEffects() {
    for (auto& dish : mDishes) dish.startStateEffect();
}

void CShopLayer::growMySetButton() {
    Node* item = footItem(mpMySetButton);
    if (!item) return;
    // The order matters: the button has to be visible to get room in the row, and the row has to
    // be arranged before the scale drops to 0, because a first arrangement records each item's
    // scale and the button grows back to that value.
    item->setVisible(true);
    arrangeButtonRow(kGrowSeconds);
    item->setScale(0);
    // The wait lets the neighbours finish moving aside, which takes the same 0.2 s.
    item->runAction(sequence(delay(kGrowSeconds), backOut(scaleTo(kGrowSeconds, mFootPlaces[item].scale))));
}

// A button placed straight into mpButtonNode, or without a parent, is its own item; moving the
// shared node would shift the whole row.
Node* CShopLayer::footItem(ControlButton* button) {
    // Each button stands in a node of its own with its word and its mark.
    return button && button->parent() && button->parent() != mpButtonNode ? button->parent() : button;
}

void CShopLayer::arrangeButtonRow(float seconds) {
    // The layout places all five; without the set button the others share its room, the outer two staying put.
    std::vector<Node*> row;
    for (ControlButton* button : {mpBackButton, mpMySetButton, mpMissionButton, mpFairButton, mpDevelopmentButton}) {
        Node* item = footItem(button);
        if (!item) continue;
        // The first call records the places before any item has moved, and emplace keeps an
        // existing entry, so later calls still know the layout's x and scale. Hidden items are
        // recorded too, ready for growMySetButton.
        if (mFootPlaces.size() < 5) mFootPlaces.emplace(item, FootPlace{item->x(), item->scale()});
        if (item->isVisible()) row.push_back(item);
    }
    // One item needs no spacing, and the division below needs at least two.
    if (row.size() < 2) return;
    const float first = mFootPlaces[row.front()].x, last = mFootPlaces[row.back()].x;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Even steps between the recorded ends: from 50 to 590, four items stand at 50, 230, 410
        // and 590, five at 50, 185, 320, 455 and 590.
        const float x = first + (last - first) * float(i) / float(row.size() - 1);
        row[i]->stopActionByTag(kButtonRowActionTag);
        if (seconds <= 0)
            row[i]->setPositionX(x);
        else
            row[i]->runAction(sineInOut(moveTo(seconds, {x, row[i]->y()})))->setTag(kButtonRowActionTag);
    }
}

void CShopLayer::tutorialControl(unsigned tutorial) {
    // Disabled, these keep their normal look: the tutorial is not a refusal.
    for (ControlButton* button : {mpBackButton, mpDevelopmentButton, mpSkillButton}) {
        if (auto* background = button ? button->backgroundSprite(ControlState::Disabled) : nullptr)
            background->setColor({255, 255, 255});
    }
    // These buttons and the first three slots are locked first, and each step below unlocks only
    // its own control; a step without a case leaves them all locked.
    for (ControlButton* button : {mpSkillButton, mpDevelopmentButton, mpFairButton, mpMissionButton, mpBackButton})
        if (button) button->setEnabled(false);
    for (unsigned slot = 0; slot < kTutorialSlots; ++slot) mDishes[slot].setEnabled(false);
    // The fever step copies this lambda into a delayed call, so it captures only the layer and
    // takes the node as an argument.
    auto point = [this](Node* node) {
        if (node && mScene) mScene->showPointArrow(node->convertToWorldSpace(node->anchorPointInPoints()));
    };
    switch (tutorial) {
        case CShopScene::kTutorialFirstDish:
            if (mpDevelopmentButton) mpDevelopmentButton->setEnabled(true);
            point(mpDevelopmentButton);
            break;
        case CShopScene::kTutorialPlaceDish:
            mDishes[0].setEnabled(true);
            point(mDishes[0].node());
            break;
        case CShopScene::kTutorialFever:
            if (mpSkillButton) mpSkillButton->setEnabled(true);
            if (Node* gauge = mSkillGauge.root()) {
                gauge->setVisible(true);
                gauge->setScale(0);
                gauge->runAction(backOut(scaleTo(kGrowSeconds, 1.0f)));
                // The arrow follows at 0.5 s, after the gauge has finished its 0.2 s growth.
                runAction(sequence(delay(kPointDelay), call([point, gauge] { point(gauge); })));
            }
            break;
        case CShopScene::kTutorialRefill:
            mDishes[0].setEnabled(true);
            ShowInstantMessage(kRefillHint, 0, kRefillHintSeconds);
            point(mDishes[0].node());
            break;
        case CShopScene::kTutorialLeave:
            if (mpBackButton) mpBackButton->setEnabled(true);
            dismissDishWindow();
            point(mpBackButton);
            break;
        default:
            break;
    }
}
