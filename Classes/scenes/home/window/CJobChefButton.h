#pragma once

#include <functional>

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CCharacterData.h"

class CJobChefButton;
namespace engine {
class Label;
class Sprite;
struct Touch;
}  // namespace engine

// The face of a chef's button, read from "CJobChefButton": a card in the chef's colours with the chef (and the
// partner, once unlocked) as pixel figures, the skill level, and what the chef is doing with the time left.
class CJobChefButtonNode : public CCCBNode<CJobChefButtonNode> {
public:
    static constexpr int kChefPlace = 1;
    static constexpr int kPartnerPlace = 2;

    void setup(const CMainCharacterData& chef);
    // Inside the card, in its own space.
    bool hitTest(const engine::Touch& touch) const;

    CJobChefButton* mpButton = nullptr;
    bool pressed = false;
    bool enabled = true;

    engine::Sprite* mpBackground = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Label* mpTimeLabel = nullptr;
    engine::Label* mpLevelLabel = nullptr;
    engine::Label* mpStatusLabel = nullptr;
    engine::Node* mpCharacterNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    void placeFigures(const CMainCharacterData& chef);
};

// One chef on the job window: a tap reports the chef, a press held for 0.5 s reports a long tap instead, and a
// finger that slides off the card cancels.
class CJobChefButton : public engine::Node {
public:
    static constexpr float kLongSeconds = 0.5f;
    static constexpr engine::Color3B kPressedTint{200, 200, 200};
    static constexpr const char* kLongKey = "long";

    static CJobChefButton* create() { return engine::create<CJobChefButton>(); }
    bool init() override;
    void setup(const CMainCharacterData& chef);
    void setEnabled(bool enabled);
    void onTouched();
    void onLongTouched();

    CJobChefButtonNode* node() const { return mpNode; }
    const CMainCharacterData& getChef() const { return chef; }

    std::function<void(unsigned)> touchCallback;
    std::function<void(unsigned)> longTouchCallback;
    // Whether the window around it takes touches now.
    std::function<bool()> activeGate;

private:
    void press();
    void cancel();

    CJobChefButtonNode* mpNode = nullptr;
    CMainCharacterData chef;
};
