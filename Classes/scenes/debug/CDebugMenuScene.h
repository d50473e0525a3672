#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/debug/CDebugScene.h"

// The developer's buttons that change the save data at once; each tells what it did.
class CDebugMenuLayer : public CCCBLayer<CDebugMenuLayer> {
public:
    static constexpr const char* kLayoutName = "CDebugMenuLayer";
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

    void setScene(CDebugScene* scene) { mScene = scene; }

protected:
    void bind(CLayoutBindings& layout) override;

private:
    CDebugScene* mScene = nullptr;
};

// The developer's menu.
class CDebugMenuScene : public CDebugSceneOf<CDebugMenuLayer> {
public:
    static CDebugMenuScene* create() { return engine::create<CDebugMenuScene>(); }
};
