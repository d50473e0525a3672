#pragma once

#include <glm/glm.hpp>

#include "Classes/common/CCCBLayer.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeEquipment.h"
#include "Classes/scenes/home/CShopCar.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class ControlButton;
}

class CCharacter;
class CHomeBackground;
class CHomeChefManager;
class CHomeScene;
class CVisitor;
class CVisitorManager;
class CVisitorSelector;

// The home square's layer: five screens wide, scrolled sideways over a parallax background, with the wagon, the
// chefs, the walking visitors, the decoration places and the buttons that lead everywhere else. Its buttons are
// handed to the scene.
class CHomeLayer : public CCCBLayer<CHomeLayer>, public engine::ScrollViewDelegate {
public:
    static constexpr float kScreenWidth = 640;
    static constexpr float kScreenHeight = 1136;
    static constexpr unsigned kScreens = 5;
    static constexpr float kChefTapRadius = 60;
    static constexpr float kTapMoveSquared = 50;
    static constexpr int kPlayerCharacter = 7;
    static constexpr int kBonusCharacter = 10;
    static constexpr int kFigureTag = 1;
    static constexpr float kFigureDrop = 30;
    static constexpr float kTalkInterval = 1;
    static constexpr int kVisitorMarkersTag = 1;
    static constexpr int kChefGroupTag = 2;
    static constexpr int kChefMarkersTag = 1;

    void setScene(CHomeScene* scene) { mScene = scene; }
    CHomeScene* getScene() const { return mScene; }

    void setupShopCar();
    void setupChefs();
    void setupNew();
    void setupRewardButton();
    void refreshTalkBadge();
    void setupFirstArrival();
    void refreshParallax();
    // The six decoration places, built on every entering.
    void setupEquipments();
    // Every place shows the save data again, and the completed decoration sets are counted again.
    void updateEquipments();
    void playSpecialAnimation(unsigned slot);
    // Every way off the square is locked but the one the tutorial shows.
    void tutorialControl(unsigned tutorial);
    // The outings open: the cover goes and the badge comes.
    void showPicnicUnlocked();
    // Sells to a buyer at the wagon; answers how it went.
    VisitorResult onVisitorBought(VisitorCategory category, int slot, bool hurried, bool tapped);
    void onVisitorArrived(CVisitor* visitor);
    void setLeaving(bool leaving) { mLeaving = leaving; }

    void scrollViewDidScroll(engine::ScrollView& view) override;
    void onNodeLoaded() override;

    engine::ScrollView* getScrollView() const { return mScrollView; }
    CHomeBackground* getBackground() const { return mBackground; }
    CShopCar& getShopCar() { return mShopCar; }
    CVisitorSelector* getVisitorSelector() const { return mVisitorSelector; }
    CVisitorManager* getVisitorManager() const { return mVisitorManager; }
    CHomeChefManager* getChefManager() const { return mChefManager; }
    CHomeEquipmentManager& getEquipmentManager() { return mEquipmentManager; }
    engine::Node* getCharacterNode() const { return mpCharacterNode; }
    engine::Node* getUINode() const { return mpUINode; }
    // The parallax rate: 0 at the square's left end, -1 at its right end.
    float parallaxRate() const;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    void onShopButtonPushed();
    void onPlayerButtonPushed();
    void onTreeButtonPushed();
    void onMenuButtonPushed();
    void onJobButtonPushed();
    void onStoreButtonPushed();
    void onPicnicButtonPushed();
    void onMapButtonPushed();
    void onBonusCharacterButtonPushed();
    void onBonusButtonPushed();
    void onEquipmentButtonPushed(engine::Node& button);
    void listenToSquare();
    CCharacter* standOn(engine::ControlButton* button, unsigned character);

    CHomeScene* mScene = nullptr;
    engine::ScrollView* mScrollView = nullptr;
    CHomeBackground* mBackground = nullptr;
    CVisitorSelector* mVisitorSelector = nullptr;
    CVisitorManager* mVisitorManager = nullptr;
    CHomeChefManager* mChefManager = nullptr;
    CCharacter* mPlayer = nullptr;
    CCharacter* mBonus = nullptr;
    CShopCar mShopCar;
    CHomeEquipmentManager mEquipmentManager;
    bool mSpeechToken = true;
    bool mLeaving = false;
    bool mChefsBuilt = false;

    engine::Node* mpFarBgNode = nullptr;
    engine::Node* mpTreeBgNode = nullptr;
    engine::Node* mpBgNode = nullptr;
    engine::Node* mpBgImageNode = nullptr;
    engine::Node* mpTreeNode = nullptr;
    engine::Node* mpUINode = nullptr;
    engine::Node* mpEffectNode = nullptr;
    engine::Node* mpTalkNode = nullptr;
    engine::Node* mpPresentListNode = nullptr;
    engine::Node* mpCarNode = nullptr;
    engine::Node* mpCarChefNode = nullptr;
    engine::Node* mpEquipmentNode = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::Node* mpMenuNew = nullptr;
    engine::Node* mpJobNew = nullptr;
    engine::Node* mpStoreNew = nullptr;
    engine::Node* mpStoreSale = nullptr;
    engine::Node* mpPicnicNew = nullptr;
    engine::Node* mpPicnicCover = nullptr;
    engine::Node* mpMapCover = nullptr;
    engine::Node* mpBonusNode = nullptr;
    engine::ControlButton* mpMenuButton = nullptr;
    engine::ControlButton* mpJobButton = nullptr;
    engine::ControlButton* mpMapButton = nullptr;
    engine::ControlButton* mpStoreButton = nullptr;
    engine::ControlButton* mpPicnicButton = nullptr;
    engine::ControlButton* mpPlayerButton = nullptr;
    engine::ControlButton* mpBonusButton = nullptr;
    engine::ControlButton* mpShopButton = nullptr;
};
