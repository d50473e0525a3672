#pragma once

#include <array>

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CCharacterData.h"

class CChefScene;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// The name plate of the chef profile: the chef's name over six hearts, as many lit as the friendship rank.
struct CChefWindow {
    static constexpr int kNameTag = 1;
    static constexpr int kHeartsTag = 2;
    static constexpr unsigned kHearts = 6;
    static constexpr std::uint8_t kUnlitOpacity = 200;

    // Finds the name label and the hearts under the plate.
    void load(engine::Node* plate);
    void setup(const CCharacterData& chef);

    engine::Node* mpChefWindowNode = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpHeartsNode = nullptr;
};

// The chef profile's layer, read from "CChefLayer": the town square behind the chef's portrait, the name plate,
// the paging arrows and the buttons, all of which but the portrait go to the scene.
class CChefLayer : public CCCBLayer<CChefLayer> {
public:
    // The pictures a touch on the portrait pages through, in order.
    static constexpr std::array<unsigned, 9> pictureNumbers = {1, 2, 3, 4, 5, 6, 7, 8, 13};
    static constexpr float kPictureScale = 0.83f;
    static constexpr float kArrowTravel = 20;
    static constexpr float kArrowSeconds = 0.8f;

    void setScene(CChefScene* scene) { mpScene = scene; }
    CChefScene* getScene() const { return mpScene; }

    void setup(const CCharacterData& chef);
    void onPictureButtonPushed();
    // The last position of the picture list that a chef at this friendship rank reaches.
    static unsigned lastPicturePosition(unsigned rank, bool mainChef);

    unsigned getPictureIndex() const { return pictureIndex; }
    const CChefWindow& getChefWindow() const { return chefWindow; }

    engine::Node* mpBgNode = nullptr;
    engine::Sprite* mpCharacterImage = nullptr;
    engine::Node* mpChefWindowNode = nullptr;
    engine::Node* mpRightNode = nullptr;
    engine::Node* mpLeftNode = nullptr;
    engine::ControlButton* mpHistoryButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    void toScene(void (CChefScene::*action)());
    void showPicture(unsigned number);
    void startArrow(engine::Node* arrow, float direction);

    CChefScene* mpScene = nullptr;
    CChefWindow chefWindow;
    CCharacterData chef;
    unsigned pictureIndex = 0;
};
