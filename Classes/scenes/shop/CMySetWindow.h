#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"

class CMySetCell;
class CMySetWindow;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// One dish set in the list, read from "CMySetCell": its name in a box that the long press opens, the six dishes,
// the fair bonus they would bring here and the delete button; or the free row that registers the table as it is.
class CMySetNode : public CCCBNode<CMySetNode>, public engine::EditBoxDelegate {
public:
    static constexpr std::size_t kNameBoxLength = 12;
    static constexpr unsigned kNameLength = 11;
    static constexpr float kNameFontSize = 30;
    static constexpr const char* kNameFont = "AokaneStd-EB.otf";
    static constexpr const char* kBoxFrame = "button_dummy.png";
    static constexpr const char* kRegisteredFrame = "button_myset_registered.png";
    static constexpr const char* kFreeFrame = "button_myset_new.png";

    void setup(const CSavedataMySet::Unit& unit);
    void setCell(CMySetCell* cell) { mCell = cell; }
    void setSelected(bool selected);
    // Opens the name box's keyboard when the box is shown.
    void startEdit();
    bool isEditing() const { return mEditing; }
    const CSavedataMySet::Unit& unit() const { return mUnit; }
    engine::EditBox* editBox() const { return mEditBox; }

    void editBoxEditingDidBegin(engine::EditBox& box) override;
    void editBoxReturn(engine::EditBox& box) override;
    void editBoxEditingDidEnd(engine::EditBox& box) override;

    engine::Sprite* mpBackground = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpBonusLabel = nullptr;
    engine::Sprite* mpCover = nullptr;
    engine::Node* mpFoodNode = nullptr;
    engine::Node* mpEditBoxNode = nullptr;
    engine::ControlButton* mpDeleteButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CMySetCell* mCell = nullptr;
    engine::EditBox* mEditBox = nullptr;
    CSavedataMySet::Unit mUnit;
    bool mEditing = false;
};

// The table cell of one dish set.
class CMySetCell : public engine::TableViewCell {
public:
    bool init() override;
    void setup(const CSavedataMySet::Unit& unit);
    void setSelected(bool selected) { mNode->setSelected(selected); }
    void startEdit() { mNode->startEdit(); }
    // A row whose name is being edited takes no taps.
    bool isEnabled() const { return !mNode->isEditing(); }
    void onDeleteButtonPushed();
    void onRenamed(const std::string& name);
    CMySetNode* node() const { return mNode; }
    const CSavedataMySet::Unit& unit() const { return mUnit; }

    std::function<void(unsigned id)> mDeleteCallback;
    std::function<void(unsigned id, const std::string& name)> mRenameCallback;

private:
    CMySetNode* mNode = nullptr;
    CSavedataMySet::Unit mUnit;
};

// The list of the dish sets: the registered ones in id order, then the free row while fewer than ten are kept.
class CMySetWindowLayer : public CWindowLayerOf<CMySetWindowLayer, CMySetWindow>,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
public:
    static constexpr float kTableHeight = 530;
    static constexpr float kCellHeight = 150;
    static constexpr float kTableY = 30;
    static constexpr int kLongTouchTag = 100;
    static constexpr float kLongTouchSeconds = 0.5f;
    static constexpr const char* kTapText = "(※名前部分をタップでセット名変更)";

    // With keepOffset the rows in view stay in view although the list grows or shrinks.
    void reloadData(bool keepOffset);
    const std::vector<CSavedataMySet::Unit>& units() const { return mUnits; }
    engine::TableView* tableView() const { return mTableView; }
    CMySetCell* cellAt(std::size_t index) const;

    glm::vec2 cellSizeForTable(engine::TableView& table) override;
    std::size_t numberOfCellsInTableView(engine::TableView& table) override { return mUnits.size(); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView& table, std::size_t index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView& table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView& table, engine::TableViewCell* cell) override;

    engine::Label* mpLongTouchLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void onRenamed(unsigned id, const std::string& name);

    engine::TableView* mTableView = nullptr;
    std::vector<CSavedataMySet::Unit> mUnits;
};

// Opened from the stall's dish-set button: a tap on a set puts its dishes back on the table, a tap on the free row
// keeps the table as a new set, and the long press on a set renames it.
class CMySetWindow : public CWindowBase {
public:
    static constexpr float kSecondSoundDelay = 0.2f;
    static constexpr float kSecondSoundGain = 0.5f;
    static constexpr float kDeleteGain = 0.5f;
    static constexpr const char* kNameFormat = "マイセット{}";
    static constexpr const char* kNoDishMessage = "まずは料理を販売しよう！";
    static constexpr float kMessageSeconds = 2;

    bool init() override;
    void setup() { mLayer->reloadData(false); }
    void setApplyCallback(std::function<void(const CSavedataMySet::Unit&)> callback) {
        mApplyCallback = std::move(callback);
    }
    void onMySetSelected(const CSavedataMySet::Unit& unit);
    void onDeleteButtonPushed(unsigned id);
    CMySetWindowLayer* layer() const { return mLayer; }

private:
    CMySetWindowLayer* mLayer = nullptr;
    std::function<void(const CSavedataMySet::Unit&)> mApplyCallback;
};
