#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CTownData.h"

class CWorldInformationCellBase;
namespace engine {
class Label;
}

// The part that the town and the village panels share: number, full name, fan-rank stars and the fair button,
// and the flash that marks what a new rank brings.
class CInformationNodeBase : public CBaseNode {
public:
    enum Tag : int { TagFilled = 1, TagPicture = 1 };

    engine::Node* mpLayer = nullptr;
    engine::Label* mpNoLabel = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpFanRateNode = nullptr;
    engine::ControlButton* mpFairButton = nullptr;

    void setCell(CWorldInformationCellBase* cell) { mCell = cell; }
    const CTownData& town() const { return mTown; }
    // The filled star of a rank slot (1-based), or null.
    engine::Node* filledStar(unsigned slot) const;

    // A white flash shaped by the picture; `peak` runs when it is brightest.
    static void flashSprite(engine::Node& picture, std::function<void()> peak);

protected:
    void bind(CLayoutBindings& layout) override;
    void setupCommon(const CTownData& town);
    // The flash on the star of the next rank; answers that rank.
    unsigned flashNextStar();
    // Pictures lit (white, opaque) or still locked (darkened) by the base's fan rank.
    static void showLocked(engine::Node& picture, bool locked);

    CTownData mTown;
    CWorldInformationCellBase* mCell = nullptr;
};

// A town's panel: its six special ingredients, darkened until the rank that gives them. The world-tree square uses
// it with the market background and neither stars nor ingredients.
class CTownInformationNode : public CCCBNode<CTownInformationNode, CInformationNodeBase> {
public:
    static constexpr unsigned kIngredients = 6;

    engine::Node* mpBackground = nullptr;
    engine::Node* mpVendraBackground = nullptr;
    engine::Node* mpStuffNode = nullptr;

    void setup(const CTownData& town);
    void showRankUpEffect();
    // What a tap on the map's pop-up lands on: the background that shows.
    engine::Node* touchArea() const;

protected:
    void bind(CLayoutBindings& layout) override;
};

// A village's panel: two stars and the marks of the recipes it gives.
class CVillageInformationNode : public CCCBNode<CVillageInformationNode, CInformationNodeBase> {
public:
    static constexpr unsigned kRecipeMarks = 5;

    engine::Node* mpRecipeNode = nullptr;

    void setup(const CTownData& town);
    void showRankUpEffect();
    engine::Node* touchArea() const { return mpLayer; }

protected:
    void bind(CLayoutBindings& layout) override;
};

// A base's information panel, in one of the four places it is shown.
class CWorldInformationCellBase : public engine::Node {
public:
    enum Type : unsigned {
        TownInfoTypeMap = 0,     // the world map's pop-up: swallows the touches on the panel
        TownInfoTypeList = 1,    // a row of the world information list
        TownInfoTypeFair = 2,    // inside the fair-hint window: no fair button
        TownInfoTypeBattle = 3,  // the battle's rank-up board: no fair button
    };

    virtual void setup(const CTownData& town, Type type) = 0;
    virtual void showRankUpEffect() {}
    // The panel of a base's kind: the village panel for a village, the town panel for the rest.
    static CWorldInformationCellBase* createFor(const CTownData& town);
    virtual CInformationNodeBase* node() const = 0;

protected:
    // What the node needs for the type: the map's touch listener, the list's placing, the fair button hidden.
    void applyType(Type type, engine::Node* touchArea);
};

class CTownInformationCell : public CWorldInformationCellBase {
public:
    bool init() override;
    void setup(const CTownData& town, Type type) override;
    void showRankUpEffect() override;
    CInformationNodeBase* node() const override { return mNode; }

private:
    CTownInformationNode* mNode = nullptr;
};

class CVillageInformationCell : public CWorldInformationCellBase {
public:
    bool init() override;
    void setup(const CTownData& town, Type type) override;
    void showRankUpEffect() override;
    CInformationNodeBase* node() const override { return mNode; }

private:
    CVillageInformationNode* mNode = nullptr;
};

// Opens a base's fair hints over the running scene (the fair button's work).
void ShowTownFairHints(const CTownData& town);
