/*
 * Shows the player's statistics over the home square. The scene's init() loads the layer from its
 * layout; once the layout's members are bound, the layer draws the background and fills the labels
 * a single time. The figures come from totals(), which reads the save data and keeps nothing, so a
 * later change shows only on a newly made screen. Button presses go from the layer to the scene,
 * which plays the click and changes scene.
 */
#include "Classes/scenes/status/CStatusScene.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/input/EventDispatcher.h"
#include "engine/text/Label.h"

using namespace engine;

// ---- layer

void CStatusLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBgNode", mpBgNode);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpFanLabel", mpFanLabel);
    layout.member("mpTownLabel", mpTownLabel);
    layout.member("mpBattleLabel", mpBattleLabel);
    layout.member("mpPicnicLabel", mpPicnicLabel);
    layout.member("mpLevelLabel", mpLevelLabel);
    layout.member("mpSellLabel", mpSellLabel);
    layout.member("mpSalesLabel", mpSalesLabel);
    layout.member("mpVisitorLabel", mpVisitorLabel);
    layout.member("mpStoryButton", mpStoryButton);
    // The null check makes a press do nothing while no scene has been set on the layer.
    layout.quietButtonWhileActive("onStoryButtonPushed", [this](Node&) {
        if (mScene) mScene->onStoryButtonPushed();
    });
    layout.quietButtonWhileActive("onBackButtonPushed", [this](Node&) {
        if (mScene) mScene->onBackButtonPushed();
    });
}

void CStatusLayer::onNodeLoaded() {
    setupBackground();
    setupLabels();
}

// Without the background node, or if the square can't be created, the screen merely lacks its
// picture; the labels are still filled.
void CStatusLayer::setupBackground() {
    if (!mpBgNode) return;
    auto* far = engine::create<Node>();
    mpBgNode->addChild(far);
    auto* background = CHomeBackground::create();
    if (!background) return;
    background->setup(SaveUser()->getTown(), CHomeBackground::TimeDay, CHomeBackground::TypeNormal, nullptr, far);
    mpBgNode->addChild(background);
}

CStatusLayer::Totals CStatusLayer::totals() {
    Totals totals;
    totals.fanPercentage = Savedata()->getTotalFanPercentage();
    // Goes through the database's towns and counts those the save marks as arrived.
    for (const CTownData& town : DatabaseTown()->getAllData())
        if (SaveTown()->getArrivedFlag(town.getID())) ++totals.towns;
    totals.battles = SaveLog()->getBattleCount();
    // Only usable characters add to the picnic sum.
    for (const CCharacterData& character : DatabaseCharacter()->getUsableData())
        totals.picnics += SaveCharacter()->getPicnicCount(character.getID());
    // A sum of levels, not a number of dishes: visible dishes at levels 3, 5 and 1 give 9.
    for (unsigned food : SaveFood()->getVisibleIDs()) totals.dishLevels += SaveFood()->getLevel(food);
    totals.sold = SaveFood()->getTotalSellCount();
    totals.sales = SaveShop()->getTotalSales();
    totals.visitors = SaveShop()->getVisitorCount();
    return totals;
}

void CStatusLayer::setupLabels() {
    const Totals shown = totals();
    // Labels the layout doesn't provide are skipped, so one missing name doesn't stop the others
    // from being filled.
    auto set = [](Label* label, const std::string& text) {
        if (label) label->setString(text);
    };
    set(mpNameLabel, SaveUser()->getName());
    set(mpFanLabel, fmt::format("{}%", shown.fanPercentage));
    set(mpTownLabel, fmt::format("{}ヶ所", shown.towns));
    set(mpBattleLabel, fmt::format("{}回", shown.battles));
    set(mpPicnicLabel, commaSeparatedStringWithValue(shown.picnics) + "回");
    set(mpLevelLabel, commaSeparatedStringWithValue(shown.dishLevels));
    set(mpSellLabel, commaSeparatedStringWithValue(shown.sold) + "コ");
    set(mpSalesLabel, commaSeparatedStringWithValue(shown.sales) + "G");
    set(mpVisitorLabel, commaSeparatedStringWithValue(shown.visitors) + "人");
}

// ---- scene

bool CStatusScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    setCockpitEnable(true);
    mLayer = addSceneLayer<CStatusLayer>(*this, "CStatusLayer");
    // Without its layer the scene reports failure, so getLayer() is not null after a successful
    // init().
    if (!mLayer) return false;
    listenForBackKey();
    return true;
}

void CStatusScene::onBackButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    changeScene(CHomeScene::create());
}
