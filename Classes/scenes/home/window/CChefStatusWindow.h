#pragma once

#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CCharacterData.h"

class CChefStatusWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The panel of the chef status, read from "CChefStatusWindow".
class CChefStatusWindowLayer : public CWindowLayerOf<CChefStatusWindowLayer, CChefStatusWindow> {
public:
    // Children of mpSkillNode.
    enum SkillTag : int { SkillChefName = 1, SkillPartnerName = 2, SkillLevel = 3, SkillGauge = 4, SkillEffect = 5 };
    // Children of the gauge node.
    enum GaugeTag : int { GaugeBar = 1, GaugeExp = 2 };
    // The two friendship panels and their children.
    enum FriendshipTag : int { FriendshipChef = 1, FriendshipPartner = 2 };
    enum PanelTag : int { PanelIcon = 1, PanelRank = 2, PanelHearts = 3 };
    static constexpr unsigned kHearts = 6;
    static constexpr unsigned kMaxRank = 6;
    static constexpr unsigned kLevelCap = 50;
    static constexpr std::uint8_t kDarkOpacity = 200;
    // The leading of the effect sentence.
    static constexpr float kEffectLineHeight = 1.5f;

    void setup(unsigned chefId);
    void setupSkill(const CMainCharacterData& chef);
    void setupFriendship(const CCharacterData& character);
    void setupJob(const CMainCharacterData& chef);

    engine::Sprite* mpBackground = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpSkillNode = nullptr;
    engine::Node* mpJobNode = nullptr;
    engine::Node* mpFriendshipNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
};

// One main chef's standing: picture, names, the shared skill with its level, experience and effect, the friendship
// of chef and partner, and the six jobs of the category with the owned ones lit. It changes nothing.
class CChefStatusWindow : public CWindowBase {
public:
    static CChefStatusWindow* create() { return engine::create<CChefStatusWindow>(); }
    bool init() override;
    // The main chef's id 1 to 6, which is the shop category.
    void setup(unsigned chefId) { mpLayer->setup(chefId); }
    CChefStatusWindowLayer* layer() const { return mpLayer; }

private:
    CChefStatusWindowLayer* mpLayer = nullptr;
};
