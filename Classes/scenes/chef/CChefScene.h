#pragma once

#include "Classes/database/CCharacterData.h"
#include "Classes/scenes/CBaseScene.h"

class CChefLayer;

// The chef profile: one chef full-screen in front of the player's town, with the skill status, the chef's jobs,
// the memories to replay and the chef's history, and arrows that page through the chefs. Paging replaces the scene.
class CChefScene : public CBaseScene {
public:
    static constexpr float kTalkFadeSeconds = 1.0f;

    static CChefScene* create() { return engine::create<CChefScene>(); }
    bool init() override;
    void setup(const CCharacterData& chef);

    void onSkillButtonPushed();
    void onJobButtonPushed();
    void onTalkButtonPushed();
    void onHistoryButtonPushed();
    void onRightButtonPushed();
    void onLeftButtonPushed();
    void onBackButtonPushed();

    CChefLayer* getLayer() const { return mpLayer; }
    const CCharacterData& getChef() const { return chef; }

private:
    void page(unsigned characterID);
    // The status bar's window node, where the profile's windows open.
    engine::Node* windowNode();

    CChefLayer* mpLayer = nullptr;
    CCharacterData chef;
};
