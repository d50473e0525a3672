#pragma once

#include <functional>
#include <vector>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CTalkData.h"

class CTalkListWindow;
namespace engine {
class Label;
class Sprite;
class TableView;
}  // namespace engine

// What a talk list shows.
enum class TalkListKind : unsigned {
    Home = 0,    // every talk unlocked and not yet played
    Memory = 1,  // the talks of one character already played
};

// One talk of a list: the speaker's round icon, the title, and in the home list a pulsing "new" badge.
class CTalkListNode : public CCCBNode<CTalkListNode> {
public:
    static constexpr float kBadgeRest = 1.5f;
    static constexpr float kBadgePulse = 1.75f;

    void setup(const CTalkData& talk, TalkListKind kind);
    void setPressed(bool pressed);

    engine::Node* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Node* mpNew = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

using CTalkListCell = CCCBTableCell<CTalkListNode>;

// The panel of the talk list, read from "CTalkListWindow": the rows and the line shown when there are none.
class CTalkListWindowLayer : public CWindowLayerOf<CTalkListWindowLayer, CTalkListWindow> {
public:
    CTalkListWindowLayer();
    void setupHome();
    void setupChefNote(unsigned characterId);
    const std::vector<CTalkData>& talks() const { return mList.items(); }
    CTalkListNode* rowAt(std::size_t index) const { return mList.rowAt(index); }

    engine::Label* mpStatusLabel = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void showStatus(const char* text);

    CWindowList<CTalkData, CTalkListNode> mList;
};

// A list of character talks to pick one from: the new topics of the home square, or one chef's memories to replay.
// It only reports the choice; playing the talk and marking it played belong to its opener.
class CTalkListWindow : public CWindowBase {
public:
    using Kind = TalkListKind;

    static CTalkListWindow* create() { return engine::create<CTalkListWindow>(); }
    bool init() override;
    // The character counts for the memories only.
    void setup(Kind kind, unsigned characterId);
    void onTalkListSelected(const CTalkData& talk);

    Kind getKind() const { return kind; }
    CTalkListWindowLayer* layer() const { return mpLayer; }

    // Run with the chosen talk, before the list closes.
    std::function<void(const CTalkData&)> talkSelectedCallback;
    // Run once the list has closed.
    std::function<void()> closeCallback;

protected:
    void onWindowDismissed() override;

private:
    CTalkListWindowLayer* mpLayer = nullptr;
    Kind kind = Kind::Home;
};
