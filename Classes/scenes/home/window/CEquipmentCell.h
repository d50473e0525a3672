#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CEquipmentData.h"
#include "engine/ui/TableView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A decoration as a list row, read from "CEquipmentCell": its icon and name, with a cover while it is chosen or
// cannot be chosen. The picker shows a grid instead; nothing in the game lists decorations in rows yet.
class CEquipmentNode : public CCCBNode<CEquipmentNode> {
public:
    void setup(const CEquipmentData& decoration);

    engine::Node* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Node* mpNew = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;
};

class CEquipmentCell : public engine::TableViewCell {
public:
    bool init() override;
    void setup(const CEquipmentData& decoration);
    void setSelected(bool selected);
    void setEnabled(bool enabled);
    const CEquipmentData& getEquipment() const { return mEquipment; }
    CEquipmentNode* node() const { return mNode; }

private:
    CEquipmentNode* mNode = nullptr;
    CEquipmentData mEquipment;
};
