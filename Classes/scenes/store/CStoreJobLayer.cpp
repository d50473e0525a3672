/*
 * Lists the jobs that are not enabled yet and sells them for money or golden eggs. listedJobs()
 * rebuilds the sorted list from the database and saved data, and the table's rows and touches
 * refer to it by index. Each row also runs a timer that keeps its sale countdown current. A touch
 * checks the funds and asks for confirmation; the callback lets buy() change the saved data first
 * and then reloads the tab, if it still exists, so that the bought job disappears from the list.
 */
#include "Classes/scenes/store/CStoreJobLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/store/CStoreCarLayer.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr Color3B kSilhouette{0, 0, 0};
constexpr std::uint8_t kSilhouetteOpacity = 200;
constexpr float kBadgeRest = 1.5f;
constexpr float kBadgePeak = 1.75f;
constexpr float kSaleRest = 1.0f;
constexpr float kSalePeak = 1.2f;
constexpr float kPulseWait = 0.4f;
constexpr float kPulseSwell = 0.2f;
constexpr float kPercent = 100.0f;

// Restarts the pulse from its resting scale, so calling it again on a reused row does not stack
// actions. One cycle takes 0.4 + 0.2 + 0.2 = 0.8 seconds.
void pulse(Node* node, float rest, float peak) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(rest);
    node->runAction(repeatForever(sequence(delay(kPulseWait), scaleTo(kPulseSwell, peak), scaleTo(kPulseSwell, rest))));
}

void setText(Label* label, const std::string& text) {
    if (label) label->setString(text);
}

void showIf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

std::string chefName(const CJobData& job) {
    return DatabaseMainCharacter()->getDataWithCategory(job.getCategory()).getName();
}

}  // namespace

// ---- row

void CStoreJobNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpSaleIcon", mpSaleIcon);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpPriceLabel", mpPriceLabel);
    layout.member("mpEffectLabel", mpEffectLabel);
    layout.member("mpTimeLabel", mpTimeLabel);
    layout.member("mpSaleTimeLabel", mpSaleTimeLabel);
    layout.member("mpSaleLabel", mpSaleLabel);
    layout.member("mpDisableLabel", mpDisableLabel);
    layout.member("mpPriceNode", mpPriceNode);
    layout.member("mpCover", mpCover);
    layout.member("mpDisableCover", mpDisableCover);
    layout.member("mpNew", mpNew);
}

void CStoreJobNode::onNodeLoaded() {
    // The cast gives the braced list a single element type; a Node pointer and a Label pointer
    // together would not deduce one.
    for (Node* node : {mpDisableCover, static_cast<Node*>(mpDisableLabel)}) {
        if (node && node->parent()) node->parent()->reorderChild(node, 0);
    }
}

// The cover's visibility is the row's lock state, so whatever shows or hides the cover also
// decides whether the row can be touched.
bool CStoreJobNode::isEnabled() const { return !mpDisableCover || !mpDisableCover->isVisible(); }

void CStoreJobNode::setup(const CJobData& job) {
    mJob = job;
    // Chooses the icon image here and the reason for the lock further down.
    const bool partner = Savedata()->isChefPartnerEnabled(job.getCategory());
    if (mpIcon) {
        mpIcon->setSpriteFrame(job.getImageName(partner));
        mpIcon->setColor(kSilhouette);
        mpIcon->setOpacity(kSilhouetteOpacity);
    }
    setText(mpTitleLabel,
            job.getName() + "(" + DatabaseMainCharacter()->getDataWithID(job.getCategory()).getName() + ")");
    setText(mpEffectLabel, fmt::format("{}人/H", job.getEffect()));
    setText(mpTimeLabel, timeStringWithSecond(job.getTime()));
    // Reused rows may still be animating for their previous job, so both pulses are stopped before
    // the new state is decided.
    if (mpNew) {
        mpNew->stopAllActions();
        mpNew->setVisible(false);
    }
    if (mpSaleIcon) mpSaleIcon->stopAllActions();
    if (job.isSpecial()) {
        if (mpBackground) mpBackground->setSpriteFrame("button_store_buy_job_gold.png");
        setText(mpPriceLabel, std::to_string(job.getEggPrice()));
    } else {
        if (mpBackground) mpBackground->setSpriteFrame("button_store_buy_job.png");
        setText(mpPriceLabel, commaSeparatedStringWithValue(job.getPrice()) + "G");
    }
    // Decides the covers, and through them isEnabled(), as well as whether any badge may pulse.
    const bool open = job.isOpenedInStore();
    showIf(mpDisableCover, !open);
    showIf(mpDisableLabel, !open);
    if (open) {
        if (SaveJob()->isNew(job.getID())) {
            showIf(mpNew, true);
            pulse(mpNew, kBadgeRest, kBadgePeak);
        }
        // Starts the movement only; updateSale() decides whether the icon is visible.
        if (SaveJob()->getSaleTime(job.getID()) != 0) pulse(mpSaleIcon, kSaleRest, kSalePeak);
    } else if (job.getJobType() == CJobData::JobTypeJoint && !partner) {
        setText(mpDisableLabel, "入荷準備中");
    } else {
        // The rate is a fraction, so 0.25 reads 25%; any remainder is cut off.
        setText(mpDisableLabel, fmt::format("ファン率{}%で入荷", unsigned(job.getRequiredFanRate() * kPercent)));
    }
    updateSale();
    // setup() runs again each time the cell is reused, so the old timer is dropped first and a row
    // has just one. The call before it fills the countdown at once instead of after the first
    // interval.
    unschedule(kSaleKey);
    schedule([this](float) { updateSale(); }, kSaleKey, kSaleInterval);
}

void CStoreJobNode::updateSale() {
    // Looked up through mJob, so the timer follows whichever job the row shows now. At zero the
    // sale parts are hidden; the row's lock state is left as the last setup() set it.
    const unsigned left = SaveJob()->getSaleTime(mJob.getID());
    for (Node* node :
         {static_cast<Node*>(mpSaleIcon), static_cast<Node*>(mpSaleLabel), static_cast<Node*>(mpSaleTimeLabel)})
        showIf(node, left != 0);
    if (left != 0) setText(mpSaleTimeLabel, timeStringWithSecond(left));
}

// ---- tab

std::vector<CJobData> CStoreJobLayer::listedJobs() {
    std::vector<CJobData> jobs;
    for (const auto& job : DatabaseJob()->getAllData()) {
        if (!SaveJob()->isEnabled(job.getID())) jobs.push_back(job);
    }
    std::vector<std::pair<bool, CJobData>> keyed;
    keyed.reserve(jobs.size());
    // The open state is worked out once per job and kept beside it, rather than anew in each
    // comparison. Moving in the same call is fine, because std::move is just a cast and the job is
    // emptied only when the pair is built.
    for (auto& job : jobs) keyed.emplace_back(job.isOpenedInStore(), std::move(job));
    // Open jobs come first, then by ID: open 5, locked 2 and open 3 end up as 3, 5, 2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first;
        return a.second.getID() < b.second.getID();
    });
    jobs.clear();
    for (auto& [open, job] : keyed) jobs.push_back(std::move(job));
    return jobs;
}

void CStoreJobLayer::reloadData(bool keepOffset) {
    // The list is renewed before the table asks for its row count and contents.
    mJobs = listedJobs();
    if (!getTableView()) return;
    if (keepOffset) {
        reloadKeepingOffset();
    } else {
        getTableView()->reloadData();
    }
}

void CStoreJobLayer::fill(CStoreJobNode& row, std::size_t index) {
    if (index < mJobs.size()) row.setup(mJobs[index]);
}

void CStoreJobLayer::onRowTouched(CStoreJobNode&, std::size_t index) {
    if (index < mJobs.size()) onJobSelected(mJobs[index]);
}

void CStoreJobLayer::onDismiss() {
    for (const auto& job : mJobs) {
        // Jobs still locked keep their new mark, so the badge can appear when they open.
        if (job.isOpenedInStore()) SaveJob()->setNew(job.getID(), false);
    }
}

void CStoreJobLayer::onJobSelected(const CJobData& job) {
    PlaySe(CVendraSound::SeClick);
    const std::string chef = chefName(job);
    unsigned price = 0;
    std::string question;
    if (job.isSpecial()) {
        price = job.getEggPrice();
        // Holding exactly the price is enough. On a shortage the job is left as it was and the
        // player is offered the egg shop.
        if (SaveUser()->getEgg() < price) {
            onShortEgg();
            return;
        }
        question = fmt::format("<c>金のタマゴ{}コ<c>で<c>{}({})<c>を購入しますか？",
                               commaSeparatedStringWithValue(price), job.getName(), chef);
    } else {
        price = job.getPrice();
        if (SaveUser()->getMoney() < price) {
            CStoreCarLayer::showMoneyShortMessage();
            return;
        }
        question = fmt::format("<c>{}G<c>で<c>{}({})<c>を購入しますか？", commaSeparatedStringWithValue(price),
                               job.getName(), chef);
    }
    WeakRef<CStoreJobLayer> tab(this);
    // The job is captured by value because the parameter may refer to an element of mJobs, which
    // reloadData() replaces. The price is captured too, so the amount taken is the one named in
    // the question.
    confirm(question, "購入する", [tab, job, price] {
        buy(job, price);
        // Keeps the scroll position, so the player stays near the row just bought. If the tab has
        // been removed, the purchase stands and only this step is skipped.
        if (auto* open = tab.get()) open->reloadData(true);
    });
}

void CStoreJobLayer::buy(const CJobData& job, unsigned price) {
    PlaySe(CVendraSound::SeRegister);
    // This is what takes the job out of the tab, since listedJobs() skips enabled jobs.
    SaveJob()->setEnabled(job.getID(), true);
    SaveJob()->setNew(job.getID(), false);
    if (job.isSpecial()) {
        // A bought special job has no more use for its countdown, so the remaining sale time is
        // cleared.
        SaveJob()->setSaleTime(job.getID(), 0);
        SaveUser()->subEgg(price);
    } else {
        SaveUser()->subMoney(price);
    }
    ShowMessage("購入完了", fmt::format("<c>{}({})<c>を行えるようになった！", job.getName(), chefName(job)));
    // The counter is refreshed after the payment, because the cockpit shows the saved amount.
    if (job.isSpecial()) {
        refreshEgg();
    } else {
        refreshMoney();
    }
    // Checked last, when the job is already saved as enabled; special and ordinary jobs count
    // towards separate achievement types.
    CAchievementManager::checkAchievementClearWithType(job.isSpecial() ? CAchievementData::TypeSpecialJobKinds
                                                                       : CAchievementData::TypeJobKinds);
}
