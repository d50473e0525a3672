#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/common/WindowPicture.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CTownData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "Classes/utility/CDate.h"
#include "engine/storage/UserDefaults.h"
#include "engine/text/Label.h"

namespace store_testing {

// Fresh save data past the store's tutorials, the game's layouts and pictures, and the store as the running scene.
class StoreTest : public cockpit_testing::FreshSaveTest {
protected:
    void SetUp() override {
        FreshSaveTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* atlas : {"cockpitAtlas", "storeAtlas", "equipmentAtlas"})
            engine::SpriteFrameCache::instance().addAtlas(atlas);
        for (unsigned tutorial : {1u, unsigned(CSavedataUtility::TutorialStory), unsigned(CStoreScene::TutorialUpgrade),
                                  unsigned(CStoreScene::TutorialJob), unsigned(CStoreScene::TutorialOrnament)})
            SaveUser()->setTutorialFinished(tutorial, true);
    }
    // The store entered on the menu or straight on a tab.
    CStoreScene* open(CStoreScene::MenuKind kind = CStoreScene::MenuKindNone) {
        store = CStoreScene::create();
        store->setInitialMenuKind(kind);
        director.replaceScene(store);
        frames(2);
        scene = store;
        return store;
    }
    template <class Tab>
    Tab* tab() const {
        return dynamic_cast<Tab*>(store->getLayer()->getCurrentTab());
    }
    // Long enough for a window to open and show its text.
    void settle() { seconds(0.3f); }
    // Closes every open message window.
    void closeMessages() {
        std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            if (auto* message = dynamic_cast<CMessageWindow*>(&node); message && message->isActive())
                message->onCloseButtonPushed();
            for (auto& child : node.children()) walk(*child);
        };
        walk(*store);
        settle();
    }

    // The open windows' texts, joined, to find a message by its words.
    std::string windowTexts() const {
        std::string texts;
        std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            if (!node.isVisible()) return;
            if (auto* label = dynamic_cast<engine::Label*>(&node)) texts += label->string() + "\n";
            for (auto& child : node.children()) walk(*child);
        };
        std::function<void(engine::Node&)> windows = [&](engine::Node& node) {
            if (dynamic_cast<CWindowBase*>(&node)) return walk(node);
            for (auto& child : node.children()) windows(*child);
        };
        windows(*store);
        return texts;
    }
    // The open question, answered with its second button.
    static bool answerYes(engine::Node& root) {
        if (auto* message = dynamic_cast<CMessageWindow*>(&root);
            message && message->isActive() && message->layer()->mpTitleLabel->string() == "【確認】") {
            message->onAddedButtonPushed();
            return true;
        }
        for (auto& child : root.children())
            if (answerYes(*child)) return true;
        return false;
    }

    // Every town at its highest fan rank: a total fan rate of 1.
    static void reachFullFanRate() {
        for (const auto& town : DatabaseTown()->getAllData())
            SaveTown()->setFanRank(town.getID(), town.getFanRankMax());
    }
    static void unlockPartner(unsigned chef) {
        SaveStory()->setPlayed(DatabaseCharacter()->getDataWithID(chef + CSavedataUtility::kChefCount).getKeyStory(),
                               true);
    }

    CStoreScene* store = nullptr;
};

}  // namespace store_testing
