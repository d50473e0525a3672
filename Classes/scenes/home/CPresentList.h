#pragma once

#include <array>

#include "Classes/common/CCCBLayer.h"

class CPresentList;

// The strip's view, read from "CPresentList": the panel, the arrow areas and three present icons.
class CPresentListNode : public CCCBNode<CPresentListNode> {
public:
    static constexpr int kIconCount = 3;

    void setList(CPresentList* list) { mList = list; }
    void onLeftButtonPushed();
    void onRightButtonPushed();
    // Each shown icon shrinks away and pops back, one after another.
    void popIcons();
    engine::Node* icon(int index) const { return index >= 0 && index < kIconCount ? mIcons[index] : nullptr; }

    engine::Node* mpLayer = nullptr;
    engine::Node* mpLeftNode = nullptr;
    engine::Node* mpRightNode = nullptr;
    engine::Node* mpIconNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CPresentList* mList = nullptr;
    std::array<engine::Node*, kIconCount> mIcons{};
};

// A strip of three presents that slides up from below the screen, with arrows to page through them. It has no
// presents to show yet: what it holds is what its layout holds.
class CPresentList : public engine::Node {
public:
    static constexpr float kHiddenY = -120;
    static constexpr float kShownY = 100;
    static constexpr float kSlideSeconds = 0.1f;

    bool init() override;
    void setup() {}
    void updateParameters() {}
    void show();
    // Slides down out of sight and then leaves its parent.
    void dismiss();
    CPresentListNode* getNode() const { return mNode; }

private:
    CPresentListNode* mNode = nullptr;
};
