#pragma once

#include <glm/glm.hpp>

#include <string>

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CStoryData.h"

class CPrinceMissionWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One long-term goal of the mission window: its icon, its description, and either the progress towards it, the
// claim button once it is reached, or "達成！" once claimed. Read from "CNormalMissionCell".
class CNormalMissionCellNode : public CCCBNode<CNormalMissionCellNode> {
public:
    void setup(const CMissionData& mission);
    void setWindow(CPrinceMissionWindow* window) { mWindow = window; }
    const CMissionData& mission() const { return mMission; }

    static std::string iconName(const CMissionData& mission);

    engine::Node* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Node* mpBonusNode = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Label* mpProgressLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    void onBonusButtonPushed();

    CPrinceMissionWindow* mWindow = nullptr;
    CMissionData mMission;
};
