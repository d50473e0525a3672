/*
 * Runs the chef profile: it opens a window for each button, pages to the neighbouring chefs and
 * leads back home. init builds the layer and setup gives the chef to both layer and scene; the
 * button handlers, reached through the layer, work on the scene's own copy, so setup has to come
 * before any press. Going home or paging changes the scene, while replaying a talk pushes a scene
 * on top of this one.
 */
#include "Classes/scenes/chef/CChefScene.h"

#include "Classes/cockpit/CCockpit.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/chef/CChefLayer.h"
#include "Classes/scenes/chef/CTalkListWindow.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/window/CChefHistoryWindow.h"
#include "Classes/scenes/home/window/CChefStatusWindow.h"
#include "Classes/scenes/home/window/CJobListWindow.h"
#include "Classes/scenes/story/CEventScene.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

bool CChefScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    setCockpitEnable(true);
    setFrameType(FrameTypeScreen);
    mpLayer = addSceneLayer<CChefLayer>(*this, "CChefLayer");
    listenForBackKey();
    return true;
}

void CChefScene::setup(const CCharacterData& shown) {
    if (mpLayer) mpLayer->setup(shown);
    chef = shown;
}

// Falls back to the scene itself when there is no status bar or it has no window node, so callers
// can add a child without a check.
Node* CChefScene::windowNode() {
    if (auto* cockpit = getCockpit())
        if (Node* node = cockpit->getWindowNode()) return node;
    return this;
}

void CChefScene::onSkillButtonPushed() {
    auto* window = CChefStatusWindow::create();
    if (!window) return;
    // A partner shows the main chef of its category.
    window->setup(unsigned(chef.getShopID()));
    windowNode()->addChild(window);
    window->show();
}

void CChefScene::onJobButtonPushed() {
    auto* window = CJobListWindow::create();
    if (!window) return;
    // The job list is chosen by shop category, not by character ID, and opens in its read-only
    // kind.
    window->setup(unsigned(chef.getShopID()), CJobListWindow::Kind::ReadOnly);
    windowNode()->addChild(window);
    window->show();
}

void CChefScene::onTalkButtonPushed() {
    auto* window = CTalkListWindow::create();
    if (!window) return;
    window->setup(CTalkListWindow::Kind::Memory, chef.getID());
    // Runs while the list is still open, as the list closes itself after the callback. The profile
    // stays beneath the pushed talk.
    window->talkSelectedCallback = [this](const CTalkData& talk) {
        auto* scene = engine::create<CTalkScene>();
        scene->setup(talk.getEventNo(), talk.getTitle(), nullptr);
        pushScene(scene, kTalkFadeSeconds);
    };
    // On the status bar itself, not its window node: the memories lock none of the bar's buttons.
    Node* parent = getCockpit() ? static_cast<Node*>(getCockpit()) : this;
    parent->addChild(window);
    window->show();
}

void CChefScene::onHistoryButtonPushed() {
    auto* window = CChefHistoryWindow::create();
    if (!window) return;
    window->setup(chef.getID());
    windowNode()->addChild(window);
    window->show(nullptr);
}

// Builds a whole new profile for the neighbour, so its portrait starts again at the first picture.
// setup runs before the change, so the new scene is already filled when it is shown.
void CChefScene::page(unsigned characterID) {
    auto* scene = CChefScene::create();
    scene->setup(DatabaseCharacter()->getDataWithID(characterID));
    changeSceneImmediately(scene);
}

void CChefScene::onRightButtonPushed() { page(Savedata()->getNextCharacterID(chef.getID())); }

void CChefScene::onLeftButtonPushed() { page(Savedata()->getPreviousCharacterID(chef.getID())); }

void CChefScene::onBackButtonPushed() { changeScene(CHomeScene::create()); }
