#pragma once

#include "Classes/common/window/CWindowBase.h"

class CBaseScene;
class CMainMenuWindow;
namespace engine {
class ControlButton;
}  // namespace engine

// The menu panel, read from "CMainMenuWindow": eleven entries tagged 1 to 11 and the badges of two of them.
class CMainMenuWindowLayer : public CWindowLayerOf<CMainMenuWindowLayer, CMainMenuWindow> {
public:
    engine::Node* mpRankingNew = nullptr;
    engine::Node* mpStillNew = nullptr;
    engine::ControlButton* mpPromotionButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
};

// The home scene's main menu: the way to the secondary screens. Most entries open a window over the menu, which
// stays open beneath; two change the scene; the rest leave for the browser or the leaderboard.
class CMainMenuWindow : public CWindowBase {
public:
    enum ButtonKind : int {
        Status = 1,
        Towns = 2,
        Chefs = 3,
        Stills = 4,
        Book = 5,
        Achievements = 6,
        Help = 7,
        Ranking = 8,
        Settings = 9,
        Information = 10,
        Promotion = 11,
    };

    bool init() override;
    CBaseScene* getParentScene() const { return mParentScene; }
    void setParentScene(CBaseScene* scene) { mParentScene = scene; }
    void onButtonPushed(ButtonKind kind);
    CMainMenuWindowLayer* layer() const { return mLayer; }

private:
    // Where the entry's window goes: over the menu, in the status bar's window node.
    engine::Node* windowNode() const;
    void openHelp();
    void openRanking();
    // The entries that reach the scenes (CMainMenuWindowParts.cpp).
    void openStatusScene();
    void openChefScene();
    void openTownList();
    void openStillList();

    CBaseScene* mParentScene = nullptr;
    CMainMenuWindowLayer* mLayer = nullptr;
};
