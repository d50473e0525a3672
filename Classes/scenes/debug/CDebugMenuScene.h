#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/CBaseScene.h"

class CDebugMenuScene;

// The developer's buttons that change the save data at once; each tells what it did.
class CDebugMenuLayer : public CCCBLayer<CDebugMenuLayer> {
public:
    enum Tag : int {
        TagTitle = 1,
        TagMoney = 101,
        TagEggs = 102,
        TagDishSlot = 103,
        TagAllDishes = 104,
        TagDishLevels = 105,
        TagDishHints = 106,
        TagFriendship = 107,
        TagTalks = 108,
        TagTownRanks = 109,
        TagBeforeEnding = 110,
        TagDecorations = 111,
        TagHappiness = 112,
        TagJobs = 113,
        TagNewGame = 201,
    };

    void onButtonPushed(int tag);
    // What the button with this tag does to the save data; its report, or empty for none.
    static const char* apply(int tag);

    CDebugMenuScene* getScene() const { return mScene; }
    void setScene(CDebugMenuScene* scene) { mScene = scene; }

protected:
    void bind(CLayoutBindings& layout) override;

private:
    CDebugMenuScene* mScene = nullptr;
};

// The developer's menu. Nothing of the game leads here; the driver opens it.
class CDebugMenuScene : public CBaseScene {
public:
    static CDebugMenuScene* create() { return engine::create<CDebugMenuScene>(); }
    bool init() override;
    void startGame();
    CDebugMenuLayer* layer() const { return mLayer; }

private:
    CDebugMenuLayer* mLayer = nullptr;
};
