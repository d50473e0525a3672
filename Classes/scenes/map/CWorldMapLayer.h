#pragma once

#include <functional>
#include <map>
#include <vector>

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/map/CMapPieces.h"

class CWorldMapScene;
namespace engine {
class Sprite;
}

// The world map's layout: the scrolling, scaling map with a node for each base, the creatures, the information
// pop-up with its Go button, the total fan-rate bar and the back button. It builds the icons of the visible bases,
// finds the base under a tap and plays the travel animation; the scene decides.
class CWorldMapLayer : public CCCBLayer<CWorldMapLayer> {
public:
    static constexpr int kFanRateBarTag = 1;
    static constexpr int kFanRateLabelTag = 2;

    engine::Node* mpBgNode = nullptr;
    engine::Node* mpTownNode = nullptr;
    engine::Node* mpPomchiNode = nullptr;
    engine::Node* mpUINode = nullptr;
    engine::Node* mpFanRateNode = nullptr;
    engine::Node* mpBgImageNode = nullptr;
    engine::Sprite* mpTreeIllust = nullptr;
    engine::ControlButton* mpGoButton = nullptr;
    engine::ControlButton* mpBackButton = nullptr;
    engine::ControlButton* mpAdviceButton = nullptr;

    void setScene(CWorldMapScene* scene) { mScene = scene; }

    void setupTowns();
    // The bases that are visible but not yet announced, in the order of the map's base nodes.
    const std::vector<unsigned>& townsToOpen() const { return mTownsToOpen; }
    void setupHere(unsigned town);
    void removeHere();
    void focusOnTown(unsigned town, float seconds, std::function<void()> done);
    // The base under a point of the screen, or -1.
    int hitTest(glm::vec2 screenPoint) const;
    // Shows a base on the pop-up and makes its icon blink.
    void showInformation(unsigned town);
    void dismissInformation();
    void stopBlinking(unsigned town);
    void startMoveEffect(unsigned from, unsigned to, std::function<void()> done);
    void onGoButtonPushed();

    CMapTownIcon* iconOf(unsigned town);
    glm::vec2 placeOf(unsigned town) const;
    CMapTownInformation* information() const { return mInformation; }
    engine::Node* here() const { return mHere; }
    const CMapPomchi& creatures() const { return mPomchi; }

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    void setupFanRate();

    CWorldMapScene* mScene = nullptr;
    std::map<unsigned, CMapTownIcon> mIcons;
    std::vector<unsigned> mTownsToOpen;
    engine::Node* mHere = nullptr;
    CMapTownInformation* mInformation = nullptr;
    CMapPomchi mPomchi;
    bool mTravelling = false;
};
