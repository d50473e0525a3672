#pragma once

#include <functional>
#include <vector>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CCharacterData.h"

class CPicnicWindow;
namespace engine {
class Label;
class Scale9Sprite;
class TableView;
}  // namespace engine

// One partner of the outing list: the category's colour, the name, the figure, the four bases of the category
// with their hints for this partner, and the friendship hearts. Covered while outings are used up.
class CPicnicNode : public CCCBNode<CPicnicNode> {
public:
    static constexpr unsigned kHintBases = 4;
    static constexpr unsigned kHearts = 6;

    void setup(const CCharacterData& partner);
    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }

    engine::Scale9Sprite* mpBackground = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::Node* mpHintNode = nullptr;
    engine::Node* mpFriendshipNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    CCharacterData mPartner;
    bool mEnabled = true;
};

// The outing list, read from "CPicnicWindow": the outings ready and the time to the next, the unlocked partners,
// and the restore button for golden eggs while no outing is ready.
class CPicnicWindowLayer : public CWindowLayerOf<CPicnicWindowLayer, CPicnicWindow> {
public:
    static constexpr const char* kTimeUpdateKey = "timeUpdate";

    CPicnicWindowLayer();
    void reloadData();
    void updateTime();
    const std::vector<CCharacterData>& partners() const { return mList.items(); }
    bool isListEnabled() const { return mListEnabled; }
    CPicnicNode* rowAt(std::size_t index) const { return mList.rowAt(index); }

    engine::Label* mpNextLabel = nullptr;
    engine::Label* mpTimeLabel = nullptr;
    engine::Label* mpCountLabel = nullptr;
    engine::Label* mpEggCostLabel = nullptr;
    engine::Node* mpEggButtonNode = nullptr;
    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    CWindowList<CCharacterData, CPicnicNode> mList;
    bool mListEnabled = false;
};

// Chooses the partner of an outing. A chosen row asks for confirmation; only its OK hands the partner on and
// closes the list.
class CPicnicWindow : public CWindowBase {
public:
    using Picked = std::function<void(const CCharacterData&)>;

    bool init() override;
    void show(Picked onPicked);
    // Fills the list afresh and opens.
    void show(bool animated = true) override;
    void onPicnicSelected(const CCharacterData& partner);
    void onEggButtonPushed();
    CPicnicWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowShown() override;
    void dismiss(bool animated = true) override;

private:
    // The outing confirmation and the egg shop live elsewhere (CPicnicWindowParts.cpp).
    void confirm(const CCharacterData& partner, std::function<void()> ok);
    void openEggShop();
    void restore();

    CPicnicWindowLayer* mLayer = nullptr;
    Picked mPicked;
};

// Where a window opened from another goes: the running scene's status-bar window node, else the scene itself.
engine::Node* PicnicWindowParent();
