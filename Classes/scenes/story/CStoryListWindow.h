#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CStoryData.h"

class CStoryListWindow;
namespace engine {
class Label;
class TableView;
}  // namespace engine

// One chapter of the list: its title on a plate.
class CStoryListNode : public CCCBNode<CStoryListNode> {
public:
    engine::Node* mpBackground = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Label* mpTitleLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

class CStoryListWindowLayer : public CWindowLayerOf<CStoryListWindowLayer, CStoryListWindow> {
public:
    CStoryListWindowLayer();
    // The replayable chapters already seen, in the table's order.
    void setup();
    const std::vector<CStoryData>& chapters() const { return mList.items(); }
    engine::TableView* getTable() const { return mpTableView; }

    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    CWindowList<CStoryData, CStoryListNode> mList;
};

// The chapters that may be seen again; touching one hands it to the opener and closes the list.
class CStoryListWindow : public CWindowBase {
public:
    bool init() override;
    void setup() { mLayer->setup(); }
    void setSelectCallback(std::function<void(const CStoryData&)> callback) { mSelect = std::move(callback); }
    CStoryListWindowLayer* layer() const { return mLayer; }
    void select(const CStoryData& chapter);

private:
    CStoryListWindowLayer* mLayer = nullptr;
    std::function<void(const CStoryData&)> mSelect;
};
