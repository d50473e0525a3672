#pragma once

#include <functional>
#include <string>

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/CBaseScene.h"

class CStoreBaseLayer;
class CStoreScene;
namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The store's screen, read from "CStoreLayer": a board hanging under the status bar, a menu of three entries, the
// egg shop and back buttons. Choosing an entry slides the menu out to the left and the entry's tab in from the
// right; back slides the tab out again, or from the menu leaves the store.
class CStoreLayer : public CCCBLayer<CStoreLayer> {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr int kEntryButtonTag = 0;
    static constexpr int kEntryBadgeTag = 1;

    CStoreScene* getScene() const { return mScene; }
    void setScene(CStoreScene* scene) { mScene = scene; }
    CStoreBaseLayer* getCurrentTab() const { return mCurrentTab; }

    // Shows each entry's button when its tab is open to the player, and the badges and the sale mark.
    void setupMenu();
    // The board drops in and settles, on first entering the menu.
    void dropBoard();
    // The board sways; `back` when returning to the menu.
    void swingBoard(bool back);
    // Puts a tab in front, unless one already is; `then` runs after the slide, only when animated.
    void showStoreLayer(CStoreBaseLayer* tab, const std::string& titleFrame, bool animated, std::function<void()> then);

    void onMenuButtonPushed(int kind);
    void onEggButtonPushed();
    void onBackButtonPushed();

    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpTitleBoard = nullptr;
    engine::Sprite* mpTitle = nullptr;
    engine::Scale9Sprite* mpFrame = nullptr;
    engine::Node* mpMenuNode = nullptr;
    engine::Node* mpSaleIcon = nullptr;
    engine::Node* mpEggButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    engine::Node* entry(int kind, int part) const;

    CStoreScene* mScene = nullptr;
    engine::Ref<CStoreBaseLayer> mCurrentTab;
};

// Where the player spends money and golden eggs on what lasts: wagon upgrades, jobs for the chefs and decorations
// for the square. The home's store button opens it on the menu; the job list opens it straight on the job tab:
//     auto* store = CStoreScene::create();
//     store->setInitialMenuKind(CStoreScene::MenuKindJob);
//     CBaseScene::getCurrentScene()->changeScene(store);
class CStoreScene : public CBaseScene {
public:
    enum MenuKind : int { MenuKindNone = 0, MenuKindUpgrade = 1, MenuKindJob = 2, MenuKindOrnament = 3 };
    enum Tutorial : unsigned { TutorialUpgrade = 38, TutorialJob = 39, TutorialOrnament = 40 };
    // The cards shown after the ornament tab's tutorial, in order.
    static constexpr unsigned kOrnamentCards[] = {7, 5};

    static CStoreScene* create() { return engine::create<CStoreScene>(); }

    bool init() override;
    void onEnter() override;

    // Before the scene is shown: the tab it opens on; none opens the menu.
    void setInitialMenuKind(MenuKind kind) { mInitialMenuKind = kind; }
    MenuKind getInitialMenuKind() const { return mInitialMenuKind; }

    void changeStoreMenu(MenuKind kind, bool animated);
    void onMenuButtonPushed(MenuKind kind);
    void onEggButtonPushed();
    void onBackButtonPushed();

    CStoreLayer* getLayer() const { return mLayer; }

    // Whether the home's store button wears its badge: something new in a tab the player can open.
    static bool hasNew();
    // The golden-egg shop on the running scene's window node.
    static void openEggShop();

private:
    // The ornament tab's cards after its first tutorial, one after another.
    void showOrnamentCards(std::size_t index);

    CStoreLayer* mLayer = nullptr;
    MenuKind mInitialMenuKind = MenuKindNone;
};
