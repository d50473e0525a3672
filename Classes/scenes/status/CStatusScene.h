#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/CBaseScene.h"

class CStatusScene;
namespace engine {
class Label;
}

// The statistics screen's drawing, read from "CStatusLayer": the player's name and eight running totals over the
// current town's daytime square. It fills itself once, when loaded.
class CStatusLayer : public CCCBLayer<CStatusLayer> {
public:
    CStatusScene* getScene() const { return mScene; }
    void setScene(CStatusScene* scene) { mScene = scene; }

    engine::Node* mpBgNode = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpFanLabel = nullptr;
    engine::Label* mpTownLabel = nullptr;
    engine::Label* mpBattleLabel = nullptr;
    engine::Label* mpPicnicLabel = nullptr;
    engine::Label* mpLevelLabel = nullptr;
    engine::Label* mpSellLabel = nullptr;
    engine::Label* mpSalesLabel = nullptr;
    engine::Label* mpVisitorLabel = nullptr;
    engine::Node* mpStoryButton = nullptr;

    // The totals as the labels show them, name first.
    struct Totals {
        unsigned fanPercentage = 0, towns = 0, battles = 0, picnics = 0, dishLevels = 0;
        std::uint64_t sold = 0, sales = 0, visitors = 0;
    };
    static Totals totals();

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    void setupBackground();
    void setupLabels();

    CStatusScene* mScene = nullptr;
};

// The player's statistics, reached from the main menu: game time runs and the status bar shows. One button replays
// story chapters, which come back here; the other returns to the home square.
class CStatusScene : public CBaseScene {
public:
    static CStatusScene* create() { return engine::create<CStatusScene>(); }
    bool init() override;

    void onStoryButtonPushed();
    void onBackButtonPushed();
    CStatusLayer* getLayer() const { return mLayer; }

private:
    CStatusLayer* mLayer = nullptr;
};
