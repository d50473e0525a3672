#pragma once

#include <cstdint>

#include "Classes/common/window/CWindowBase.h"

class CShopMissionWindow;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

// The day's two sales targets, read from "CShopMissionWindow": each row shows the dish and how many of it are sold,
// and the reward button pays the golden eggs once both are reached.
class CShopMissionWindowLayer : public CWindowLayerOf<CShopMissionWindowLayer, CShopMissionWindow> {
public:
    enum RowTag { TagIcon = 1, TagName = 2, TagProgress = 3 };
    static constexpr const char* kCleared = "CLEAR!";
    static constexpr const char* kGet = "報酬GET";
    static constexpr const char* kTomorrow = "また明日";
    static constexpr std::uint8_t kRestingOpacity = 140;

    void setup();

    engine::Node* mpMissionNode = nullptr;
    engine::Label* mpGetLabel = nullptr;
    engine::Node* mpBonusIcon = nullptr;
    engine::Label* mpBonusLabel = nullptr;
    engine::ControlButton* mpGetButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    void enableGetButton(bool enabled);
};

// Opened from the stall's mission button. Sales go on while it is open, so it reads the targets again twice a
// second.
class CShopMissionWindow : public CWindowBase {
public:
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr const char* kRefreshKey = "refresh";
    static constexpr unsigned kTutorialMissions = 33;
    static constexpr const char* kClearedMessage = "販売目標達成！";
    static constexpr float kMessageSeconds = 2;

    bool init() override;
    void setup() { mLayer->setup(); }
    void onMissionBonusGet();
    CShopMissionWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowShown() override;

private:
    CShopMissionWindowLayer* mLayer = nullptr;
};
