#pragma once

#include <vector>

#include "Classes/database/CJobData.h"
#include "Classes/scenes/store/CStoreBaseLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One job the player does not own: its silhouette, its chef, effect, time and price, the sale it is on and, while
// the fan rate or the partner is missing, the lock that keeps it from being chosen.
class CStoreJobNode : public CCCBNode<CStoreJobNode, CStoreRowNode> {
public:
    static constexpr const char* kSaleKey = "sale";
    static constexpr float kSaleInterval = 1.0f;

    void setup(const CJobData& job);
    // Shows the sale's mark and time left while it runs.
    void updateSale();
    bool isEnabled() const override;
    const CJobData& getJob() const { return mJob; }

    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Sprite* mpSaleIcon = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpPriceLabel = nullptr;
    engine::Label* mpEffectLabel = nullptr;
    engine::Label* mpTimeLabel = nullptr;
    engine::Label* mpSaleTimeLabel = nullptr;
    engine::Label* mpSaleLabel = nullptr;
    engine::Label* mpDisableLabel = nullptr;
    engine::Node* mpPriceNode = nullptr;
    engine::Node* mpDisableCover = nullptr;
    engine::Node* mpNew = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CJobData mJob;
};

// The job tab: every job not owned, those the player can buy first, each group in id order. A job costs money,
// or golden eggs when it is special (half while its sale runs); buying owns it and takes it off the list.
class CStoreJobLayer : public CStoreTabOf<CStoreJobNode> {
public:
    static constexpr float kRowHeight = 130;

    std::size_t numberOfCellsInTableView(engine::TableView&) override { return mJobs.size(); }
    void onDismiss() override;

    void reloadData(bool keepOffset);
    void onJobSelected(const CJobData& job);
    const std::vector<CJobData>& getJobs() const { return mJobs; }

    // The jobs the tab lists, in its order.
    static std::vector<CJobData> listedJobs();

protected:
    void setup() override { reloadData(false); }
    const char* cellLayout() const override { return "CStoreJobCell"; }
    float rowHeight() const override { return kRowHeight; }
    void fill(CStoreJobNode& row, std::size_t index) override;
    void onRowTouched(CStoreJobNode& row, std::size_t index) override;

private:
    // Owns the job at the price asked.
    static void buy(const CJobData& job, unsigned price);

    std::vector<CJobData> mJobs;
};
