#pragma once

#include <string>
#include <vector>

#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/window/CWindowBase.h"
#include "engine/ui/TableView.h"

class CMessageLogWindow;
namespace engine {
class Label;
}

// One row of the log, read from its own layout.
class CMessageLogNode : public CCCBNode<CMessageLogNode> {
public:
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

class CMessageLogCell : public engine::TableViewCell {
public:
    static constexpr float kHeight = 140;
    bool init() override;
    void show(const CEventLogUnit& line);
    CMessageLogNode* node() const { return mNode; }

private:
    CMessageLogNode* mNode = nullptr;
};

class CMessageLogWindowLayer : public CWindowLayerOf<CMessageLogWindowLayer, CMessageLogWindow>,
                               public engine::TableViewDataSource {
public:
    static constexpr float kLayoutHeight = 960;

    void setLines(std::vector<CEventLogUnit> lines);
    engine::TableView* getTable() const { return mTable; }

    glm::vec2 cellSizeForTable(engine::TableView& table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView& table, std::size_t index) override;
    std::size_t numberOfCellsInTableView(engine::TableView& table) override { return mLines.size(); }

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
    Claim claim() const override { return Claim::Everything; }

private:
    std::vector<CEventLogUnit> mLines;
    engine::TableView* mTable = nullptr;
};

// The lines read so far in the running event, oldest at the top, opened at the newest. Modal: only its close
// button closes it.
class CMessageLogWindow : public CWindowBase {
public:
    // One line: the speaker's name and the text, as the event screen showed them.
    using LogUnit = CEventLogUnit;

    bool init() override;
    void setup(std::vector<LogUnit> lines);
    CMessageLogWindowLayer* layer() const { return mLayer; }

protected:
    engine::Ref<engine::Action> openingMotion() override;

private:
    CMessageLogWindowLayer* mLayer = nullptr;
};
