/*
 * Runs the workbench: the layer keeps the combination being built and draws it into the slots, the
 * pickers write their choice back into it through callbacks, and the make button hands it to the
 * scene, which checks it before moving on to the cooking scene. Scene and layer each keep a copy
 * of the target recipe, so the scene's setup fills both, and it must follow a successful init,
 * which creates the layer. The tutorial steps are checked when the scene has been entered and
 * again after a picker reports a choice.
 */
#include "Classes/scenes/development/CDevelopmentScene.h"

#include <fmt/format.h>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CFonts.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/cooking/CCookingScene.h"
#include "Classes/scenes/development/CBasicStuffWindow.h"
#include "Classes/scenes/development/CNeoStuffWindow.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr float kCookingFade = 0.2f;
constexpr Color3B kUndimmed{255, 255, 255};
}  // namespace

// ---- scene

bool CDevelopmentScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    setCockpitEnable(true);
    setFrameType(FrameTypeScreen);
    mpLayer = addSceneLayer<CDevelopmentLayer>(*this, "CDevelopmentLayer");
    if (!mpLayer) return false;
    listenForBackKey();
    return true;
}

void CDevelopmentScene::setup(const CFoodData& target) {
    targetFood = target;
    mpLayer->setup(target);
}

// The checks are queued as an action instead of being called directly in this callback. The notice
// about nothing left to develop is considered only when no tutorial step was shown, so the two do
// not overlap.
void CDevelopmentScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    runAction(call([this] {
        if (!checkTutorial()) checkDevelopNothing();
    }));
}

// Offers the steps in workbench order (4, 6, 8) and stops at the first one that is shown, so one
// call starts at most one step. The callback holds the scene weakly because it may run after the
// scene is gone.
bool CDevelopmentScene::checkTutorial() {
    WeakRef<CDevelopmentScene> self(this);
    bool shown = false;
    for (unsigned step : {kTutorialBasicSlot, kTutorialNeoSlot, kTutorialMake}) {
        shown = Savedata()->showTutorialIfNeeded(step, [self, step] {
            auto* scene = self.get();
            if (!scene) return;
            // The status bar's buttons are shut off here and the workbench's own in the layer,
            // which then reopens just the one button the step wants pressed.
            if (auto* cockpit = scene->getCockpit()) cockpit->disableAllButtons();
            scene->mpLayer->tutorialControl(step);
        });
        if (shown) break;
    }
    return shown;
}

// Shows the notice only when no dish is ready to open and at least one is still locked. A ready
// dish ends the search at once: if dishes 3 and 7 are locked and 9 is ready, the loop returns at 9
// although anyLocked is already true. With nothing locked there is no notice either.
void CDevelopmentScene::checkDevelopNothing() {
    bool anyLocked = false;
    for (const CFoodData& food : DatabaseFood()->getAllData()) {
        if (Savedata()->isFoodReadyToOpen(food.getID())) return;
        if (SaveFood()->getState(food.getID()) == CSavedataFood::Unit::Locked) anyLocked = true;
    }
    if (!anyLocked) return;
    if (auto* message = MessageWindowOnRunningScene()) {
        message->setup("お知らせ", "現時点で作れる料理は、すべて開発済みです。\n新たな食材を探しましょう！", "オッケー",
                       nullptr);
        message->show(true);
    }
}

void CDevelopmentScene::onMakeButtonPushed(const CComboUnit& combo) {
    PlaySe(CVendraSound::SeClick);
    // A result with id 0 means that no recipe uses this combination. That is no error: it passes
    // both checks below and is cooked like the others.
    const CFoodData found = DatabaseFood()->getDataWithStuffs(combo.basicStuff.getID(), combo.neoStuffIDs());
    // Only free development asks before repeating a visible dish. With a target recipe the player
    // has picked the dish on purpose, so the question is skipped.
    if (targetFood.getID() == 0 && found.getID() != 0 && SaveFood()->isVisible(found.getID())) {
        auto* message = MessageWindowOnRunningScene();
        if (!message) return;
        message->setup("確認", "この組み合わせは、開発済みの『" + found.getName() + "』です。", "やめとく", nullptr);
        WeakRef<CDevelopmentScene> self(this);
        // The combination is captured by value, since the parameter refers to the layer's own
        // unit, which can change or vanish before the button is pressed.
        message->addButton("それでも作る", [self, combo] {
            if (auto* scene = self.get()) scene->cook(combo);
        });
        message->show(true);
        return;
    }
    // A recipe with a second taste text also needs the chef partner of its category to be enabled;
    // until then the player is turned away and stays at the workbench with the slots unchanged.
    if (found.getID() != 0 && !found.getTasteText2().empty() &&
        !Savedata()->isChefPartnerEnabled(found.getCategory())) {
        ShowMessage("ちょっと待って！", "今はまだ、その時では\nないようです……。");
        return;
    }
    cook(combo);
}

// Hands over the scene's target as well as the combination; in free development that target still
// has id 0. If the cooking scene cannot be created, the workbench simply stays.
void CDevelopmentScene::cook(const CComboUnit& combo) {
    auto* cooking = CCookingScene::create();
    if (!cooking) return;
    cooking->setup(targetFood, combo);
    changeScene(cooking, kCookingFade);
}

void CDevelopmentScene::onBackButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    popScene();
}

// ---- layer

void CDevelopmentLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpHintWindow", mpHintWindow);
    layout.member("mpHintLabel", mpHintLabel);
    layout.member("mpNoLabel", mpNoLabel);
    layout.member("mpStuffNode", mpStuffNode);
    layout.member("mpBasicStuffButton", mpBasicStuffButton);
    layout.member("mpNeoStuffButton", mpNeoStuffButton);
    layout.member("mpMakeButton", mpMakeButton);
    layout.member("mpBackButton", mpBackButton);
    layout.quietButtonWhileActive("onStuffButtonPushed", [this](Node& sender) { onStuffButtonPushed(sender); });
    layout.quietButtonWhileActive("onMakeButtonPushed", [this](Node&) {
        if (mpScene) mpScene->onMakeButtonPushed(comboUnit);
    });
    layout.quietButtonWhileActive("onBackButtonPushed", [this](Node&) {
        if (mpScene) mpScene->onBackButtonPushed();
    });
}

void CDevelopmentLayer::onEnter() {
    CBaseLayer::onEnter();
    // The hint is set in the rounded text face with a looser leading than the layout's.
    if (mpHintLabel) {
        // The cast drops any fraction of the layout's size, so 24.5 becomes 24. Entering again
        // changes nothing more, because the size is already whole.
        mpHintLabel->setFont(kTextFont, float(int(mpHintLabel->fontSize())));
        mpHintLabel->setLineHeight(kHintLineHeight);
    }
}

// Prepares the layer for a target or for free development. The target has to be stored before
// setupButtons runs, because the number of ingredients needed by the make button is read from it.
void CDevelopmentLayer::setup(const CFoodData& target) {
    if (target.getID() != 0) {
        if (mpHintWindow) mpHintWindow->setVisible(true);
        if (mpNoLabel) mpNoLabel->setString(fmt::format("No.{}", target.getNo()));
        if (mpHintLabel) mpHintLabel->setString(target.getHint());
        // A recipe with a single ingredient has no use for the third slot, so its node is hidden.
        if (target.getNeoStuffCount() < 2 && mpStuffNode)
            if (Node* third = mpStuffNode->childByTag(SlotNeo2)) third->setVisible(false);
        // Once the recipe's answer has been opened, the slots start out filled with it and the
        // dish can be made without visiting the pickers. The loop relies on a recipe having at
        // most two ingredients, the size of neoStuffs.
        if (SaveFood()->isAnswerOpened(target.getID())) {
            comboUnit.basicStuff = DatabaseBasicStuff()->getDataWithID(target.getBasicStuffID());
            for (unsigned n = 0; n < target.getNeoStuffCount(); ++n)
                comboUnit.neoStuffs[n] = DatabaseNeoStuff()->getDataWithID(target.getNeoStuffIDs()[n]);
        }
    } else if (mpHintWindow) {
        mpHintWindow->setVisible(false);
    }
    targetFood = target;
    // Free development has no category of its own, so the base picker falls back to the first one.
    category = target.getCategory() != ShopCategoryNone ? target.getCategory() : ShopCategory(1);
    setupButtons();
}

// Redraws the three slots from comboUnit and decides whether the dish can be made. It must run
// after each change to comboUnit, since nothing else updates the slots.
void CDevelopmentLayer::setupButtons() {
    auto slot = [this](int tag) { return mpStuffNode ? mpStuffNode->childByTag(tag) : nullptr; };
    auto draw = [](Node* node, const std::string& frame, const std::string& name) {
        if (!node) return;
        // An empty frame name stands for an empty slot: the picture is hidden and keeps its old
        // texture until a new one is set.
        if (auto* picture = node->childByTag<Sprite>(TagPicture)) {
            picture->setVisible(!frame.empty());
            if (!frame.empty()) changeTextureFrame(picture, frame);
        }
        if (auto* label = node->childByTag<Label>(TagName)) label->setString(name);
    };
    const bool hasBase = comboUnit.basicStuff.getID() != 0;
    Node* basic = slot(SlotBasic);
    draw(basic, hasBase ? comboUnit.basicStuff.getImageName() : "", hasBase ? comboUnit.basicStuff.getName() : "");
    if (auto* price = basic ? basic->childByTag<Label>(TagPrice) : nullptr)
        price->setString(hasBase ? comboUnit.basicStuff.getPriceString() : "");
    for (unsigned n = 0; n < comboUnit.neoStuffs.size(); ++n) {
        const CNeoStuffData& stuff = comboUnit.neoStuffs[n];
        const bool filled = stuff.getID() != 0;
        // Slot tags follow the array order: index 0 is drawn at tag 2, index 1 at tag 3.
        draw(slot(SlotNeo1 + int(n)), filled ? stuff.getImageName() : "", filled ? stuff.getName() : "");
    }
    // A target demands its full number of ingredients, free development just one. With a base and
    // one ingredient, a recipe that needs two keeps the button off (1 >= 2 fails), while free
    // development turns it on.
    const unsigned needed = targetFood.getID() != 0 ? targetFood.getNeoStuffCount() : 1;
    if (mpMakeButton) mpMakeButton->setEnabled(hasBase && comboUnit.filledNeoStuffCount() >= needed);
}

void CDevelopmentLayer::onStuffButtonPushed(Node& sender) {
    PlaySe(CVendraSound::SeClick);
    if (mpScene) mpScene->dismissArrow();
    // The slot is known by the tag of the button's parent, not of the button itself. Tag 3, for
    // instance, gives ingredient index 1; a button under another parent opens nothing.
    const int tag = sender.parent() ? sender.parent()->tag() : kNoTag;
    if (tag == SlotBasic) {
        openBasicStuffWindow();
    } else if (tag == SlotNeo1 || tag == SlotNeo2) {
        openNeoStuffWindow(unsigned(tag - SlotNeo1));
    }
}

Node* CDevelopmentLayer::windowHost() const {
    // The status bar node itself, not its window node: the pickers lock none of the bar's buttons.
    return mpScene ? mpScene->getCockpit() : nullptr;
}

void CDevelopmentLayer::openBasicStuffWindow() {
    Node* windows = windowHost();
    auto* window = windows ? engine::create<CBasicStuffWindow>() : nullptr;
    if (!window) return;
    const bool hasBase = comboUnit.basicStuff.getID() != 0;
    // Opens on the category of the base already held, if there is one, so the player returns to
    // where it was found. The second argument is true only when the target has no category.
    window->setup(hasBase ? comboUnit.basicStuff.getCategory() : category,
                  targetFood.getCategory() == ShopCategoryNone);
    WeakRef<CDevelopmentLayer> self(this);
    window->selectCallback = [self](const CBasicStuffData& stuff) {
        auto* layer = self.get();
        if (!layer) return;
        layer->comboUnit.basicStuff = stuff;
        layer->onStuffChosen();
    };
    windows->addChild(window);
    window->show(true);
}

void CDevelopmentLayer::openNeoStuffWindow(unsigned slot) {
    // The slot is emptied first: closing the picker without a choice leaves it empty.
    comboUnit.neoStuffs[slot] = CNeoStuffData();
    setupButtons();
    Node* windows = windowHost();
    auto* window = windows ? engine::create<CNeoStuffWindow>() : nullptr;
    if (!window) return;
    // Read after the slot was emptied, so the ingredient just taken out can be chosen again while
    // the other slot's stays blocked. With 12 and 20 held, opening index 0 yields 0 and 20, and
    // only 20 is refused.
    const auto held = comboUnit.neoStuffIDs();
    window->setDisabledStuffs({held.begin(), held.end()});
    window->setup(CNeoStuffWindow::KindChoose);
    WeakRef<CDevelopmentLayer> self(this);
    window->selectCallback = [self, slot](const CNeoStuffData& stuff) {
        auto* layer = self.get();
        if (!layer) return;
        layer->comboUnit.neoStuffs[slot] = stuff;
        layer->onStuffChosen();
    };
    windows->addChild(window);
    window->show(true);
}

// The redraw comes first because it sets the make button from the contents; a tutorial step
// started afterwards can then override the button states without being undone.
void CDevelopmentLayer::onStuffChosen() {
    setupButtons();
    if (!mpScene) return;
    mpScene->dismissArrow();
    mpScene->checkTutorial();
}

// Narrows the workbench to the one button the step is about. The disabled backgrounds are whitened
// first so that buttons held back for the tutorial do not look greyed; the make button is left out
// and keeps its usual disabled look.
void CDevelopmentLayer::tutorialControl(unsigned step) {
    for (ControlButton* button : {mpBackButton, mpBasicStuffButton, mpNeoStuffButton}) {
        if (auto* background = button ? button->backgroundSprite(ControlState::Disabled) : nullptr)
            background->setColor(kUndimmed);
    }
    // All four go off before one is turned back on, so whatever setupButtons or an earlier step
    // left enabled does not remain so.
    for (ControlButton* button : {mpBackButton, mpBasicStuffButton, mpNeoStuffButton, mpMakeButton})
        if (button) button->setEnabled(false);
    ControlButton* target = nullptr;
    switch (step) {
        case CDevelopmentScene::kTutorialBasicSlot:
            target = mpBasicStuffButton;
            break;
        case CDevelopmentScene::kTutorialNeoSlot:
            target = mpNeoStuffButton;
            break;
        case CDevelopmentScene::kTutorialMake:
            target = mpMakeButton;
            break;
        default:
            return;
    }
    if (!target) return;
    target->setEnabled(true);
    // The arrow is placed in world coordinates, so the button's anchor point is converted from its
    // own space first.
    if (mpScene) mpScene->showPointArrow(target->convertToWorldSpace(target->anchorPointInPoints()));
}
