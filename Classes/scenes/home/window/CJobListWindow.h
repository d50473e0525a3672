#pragma once

#include <functional>
#include <vector>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CJobData.h"

class CJobListWindow;
namespace engine {
class Label;
class Sprite;
class TableView;
}  // namespace engine

// One job of the list: its picture, name, duration, visitors per hour and mastery, greyed under a cover when the
// chef cannot do it yet. The first row of a chooser is minding the shop car.
class CJobListNode : public CCCBNode<CJobListNode> {
public:
    static constexpr engine::Color3B kMasteredColor{255, 32, 0};
    static constexpr float kIconScale = 0.8f;
    static constexpr float kMasteredFontFactor = 0.9f;  // the long mastered text, smaller
    static constexpr std::uint8_t kUnavailableOpacity = 200;

    void setup(const CJobData& job, bool selectable);
    void setPressed(bool pressed);
    // The job cannot be started: joint without the partner, or its tool not owned.
    static bool isUnavailable(const CJobData& job);

    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpCover = nullptr;
    engine::Sprite* mpDisableCover = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpMasterLabel = nullptr;
    engine::Label* mpTimeLabel = nullptr;
    engine::Label* mpBonusLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;
};

using CJobListCell = CCCBTableCell<CJobListNode>;

// The panel of the job list, read from "CJobListWindow".
class CJobListWindowLayer : public CWindowLayerOf<CJobListWindowLayer, CJobListWindow> {
public:
    CJobListWindowLayer();
    void setup(unsigned chef, bool chooser);
    const std::vector<CJobData>& jobs() const { return mList.items(); }
    CJobListNode* rowAt(std::size_t index) const { return mList.rowAt(index); }

    engine::Sprite* mpBackground = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    CWindowList<CJobData, CJobListNode> mList;
    bool mChooser = false;
};

// The jobs of one chef's shop category. As a chooser (home square, job window) it reports the chosen job, after
// checking the tool and the partner, and after asking who takes over the shop car when its chef leaves; as the chef
// profile's read-only list it only shows them.
class CJobListWindow : public CWindowBase {
public:
    enum class Kind : unsigned { Chooser = 1, ReadOnly = 2 };
    static constexpr unsigned kShopJob = 0;

    static CJobListWindow* create() { return engine::create<CJobListWindow>(); }
    bool init() override;
    // Before show: the chef 1 to 6 and the kind.
    void setup(unsigned chef, Kind kind);
    void onJobSelected(unsigned job);

    unsigned getChef() const { return mChef; }
    Kind getKind() const { return mKind; }
    CJobListWindowLayer* layer() const { return mpLayer; }

    // Run with the chosen job (0: mind the shop car); the opener dismisses the list.
    std::function<void(unsigned)> jobSelectedCallback;

private:
    void report(unsigned job);

    CJobListWindowLayer* mpLayer = nullptr;
    unsigned mChef = 0;
    Kind mKind = Kind::Chooser;
};
