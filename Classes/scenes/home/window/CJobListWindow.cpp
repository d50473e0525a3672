/*
 * Lists the jobs of one chef and, as a chooser, takes a tapped job through several checks before
 * reporting it. CJobListWindow::setup passes the chef and the kind to the layer, which fills
 * mList; the list draws its rows through CJobListNode::setup. A tap goes back to onJobSelected,
 * which ends in a message, in the swap window or in report. The partner and tool rules used for
 * greying a row are tested again there, because greyed rows can still be tapped and their tap
 * explains what is lacking.
 */
#include "Classes/scenes/home/window/CJobListWindow.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/home/window/CJobSwapWindow.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {
constexpr unsigned kMasteryFull = 100;
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};

// The "button_" pictures are for rows that can be tapped, the plain ones for the read-only list;
// special jobs get the gold variant of either.
const char* framePicture(const CJobData& job, bool selectable) {
    if (job.isSpecial()) return selectable ? "button_job_frame_gold.png" : "job_frame_gold.png";
    return selectable ? "button_job_frame.png" : "job_frame.png";
}

// The store, opened straight on its job tab.
void openStoreJobs() {
    auto* scene = CBaseScene::getCurrentScene();
    auto* store = CStoreScene::create();
    if (!scene || !store) return;
    // The tab has to be chosen before the scene change hands the store over.
    store->setInitialMenuKind(CStoreScene::MenuKindJob);
    scene->changeScene(store);
}

// Only joint jobs need the partner. The job's category serves as the chef's number in this lookup.
bool partnerMissing(const CJobData& job) {
    return job.getJobType() == CJobData::JobTypeJoint && !Savedata()->isChefPartnerEnabled(job.getCategory());
}
}  // namespace

// ---- row

void CJobListNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpCover", mpCover);
    layout.member("mpDisableCover", mpDisableCover);
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpMasterLabel", mpMasterLabel);
    layout.member("mpTimeLabel", mpTimeLabel);
    layout.member("mpBonusLabel", mpBonusLabel);
}

void CJobListNode::onNodeLoaded() {
    if (mpCover) mpCover->setVisible(false);
}

bool CJobListNode::isUnavailable(const CJobData& job) {
    // Minding the shop needs neither partner nor tool, so it is exempt before either is looked up.
    return job.getID() != CJobListWindow::kShopJob && (partnerMissing(job) || !SaveJob()->isEnabled(job.getID()));
}

// Both branches set scale, opacity, colour and covers outright, so a row that showed another job
// before carries nothing over. A new property changed in one branch needs its counterpart in the
// other.
void CJobListNode::setup(const CJobData& job, bool selectable) {
    const bool partner = Savedata()->isChefPartnerEnabled(job.getCategory());
    if (mpNameLabel) mpNameLabel->setString(job.getName());
    if (mpIcon) mpIcon->setSpriteFrame(job.getImageName(partner));
    if (mpCover) mpCover->setVisible(false);
    // Only the mastered text is shrunk, so the scale is put back before the cases part.
    if (mpMasterLabel) mpMasterLabel->setScale(1);
    if (job.getID() == CJobListWindow::kShopJob) {
        if (mpIcon) {
            mpIcon->setScale(1.0f);
            mpIcon->setOpacity(255);
            mpIcon->setColor(kWhite);
        }
        if (mpTimeLabel) mpTimeLabel->setString("無制限");
        if (mpBonusLabel) {
            mpBonusLabel->setString("-");
            mpBonusLabel->setColor(kBlack);
        }
        if (mpMasterLabel) mpMasterLabel->setString("");
        if (mpDisableCover) mpDisableCover->setVisible(false);
    } else {
        const unsigned mastery = SaveJob()->getMastery(job.getID());
        // A mastery of 100 or more switches to the MAX text in the mastered colour; 99 still shows
        // as "熟練度 99".
        const bool mastered = mastery >= kMasteryFull;
        const bool unavailable = isUnavailable(job);
        if (mpIcon) {
            mpIcon->setScale(kIconScale);
            // An unavailable job appears as a slightly transparent black silhouette, still under
            // its own name.
            mpIcon->setOpacity(unavailable ? kUnavailableOpacity : 255);
            mpIcon->setColor(unavailable ? kBlack : kWhite);
        }
        if (mpDisableCover) mpDisableCover->setVisible(unavailable);
        if (mpTimeLabel) mpTimeLabel->setString(timeStringWithSecond(job.getTime()));
        if (mpBonusLabel) {
            mpBonusLabel->setString(fmt::format("{}人/H", job.getEffectValue()));
            mpBonusLabel->setColor(mastered ? kMasteredColor : kBlack);
        }
        if (mpMasterLabel) {
            mpMasterLabel->setColor(mastered ? kMasteredColor : kBlack);
            if (mastered) {
                mpMasterLabel->setString("熟練度MAX 集客1.5倍！");
                mpMasterLabel->setScale(kMasteredFontFactor);
            } else {
                mpMasterLabel->setString(fmt::format("熟練度 {}", mastery));
            }
        }
    }
    const char* frame = framePicture(job, selectable);
    // The covers take the same frame picture as the background, so that they match its outline.
    for (Sprite* sprite : {mpBackground, mpCover, mpDisableCover})
        if (sprite) sprite->setSpriteFrame(frame);
}

void CJobListNode::setPressed(bool pressed) {
    if (mpCover) mpCover->setVisible(pressed);
}

// ---- layer

CJobListWindowLayer::CJobListWindowLayer()
    : mList("CJobListCell", [this](CJobListNode& row, const CJobData& job, std::size_t) { row.setup(job, mChooser); }) {
}

void CJobListWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpBackground", mpBackground);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTableView", mpTableView);
}

void CJobListWindowLayer::loaded() {
    mList.attach(mpTableView, activeGate());
    mList.setTouched([this](const CJobData& job, std::size_t) {
        // The read-only list takes neither taps nor the pressed look; both handlers ask mChooser
        // at the time of the touch.
        if (mChooser) window()->onJobSelected(job.getID());
    });
    mList.setPressed([this](CJobListNode& row, const CJobData&, bool pressed) {
        if (mChooser) row.setPressed(pressed);
    });
}

void CJobListWindowLayer::setup(unsigned chef, bool chooser) {
    // Set before the list is filled, because the row callback given to mList in the constructor
    // reads it to pick the frame.
    mChooser = chooser;
    const auto category = ShopCategory(chef);
    if (mpBackground) mpBackground->setTexture(fmt::format("window_chara_{}.png", chef));
    if (mpNameLabel) {
        const std::string name = DatabaseCharacter()->getDataWithCategory(category, true).getName();
        // With the partner unlocked the title joins both names, "AとBの営業"; otherwise it is "Aの営業".
        mpNameLabel->setString(Savedata()->isChefPartnerEnabled(chef)
                                   ? name + "と" + DatabaseCharacter()->getDataWithCategory(category, false).getName() +
                                         "の営業"
                                   : name + "の営業");
    }
    std::vector<CJobData> rows;
    // The shop row comes first and only in a chooser. Jobs not yet owned are listed too if the
    // store has them open, which lets a tap lead there; the rest are left out.
    if (chooser) rows.push_back(DatabaseJob()->getShopJobData());
    for (const CJobData& job : DatabaseJob()->getDataWithCategory(category))
        if (SaveJob()->isEnabled(job.getID()) || job.isOpenedInStore()) rows.push_back(job);
    mList.setItems(std::move(rows));
}

// ---- window

bool CJobListWindow::init() {
    if (!CWindowBase::init()) return false;
    mpLayer = attachLayer<CJobListWindowLayer>("CJobListWindow", Beside::Closes);
    return mpLayer != nullptr;
}

void CJobListWindow::setup(unsigned chef, Kind kind) {
    mChef = chef;
    mKind = kind;
    mpLayer->setup(chef, kind == Kind::Chooser);
}

// The checks run from what blocks the choice to what merely delays it: partner, tool, then a
// successor for the shop. Job 0 skips all three and is reported directly.
void CJobListWindow::onJobSelected(unsigned job) {
    if (mKind != Kind::Chooser || !isActive()) return;
    PlaySe(CVendraSound::SeClick);
    const CJobData record = DatabaseJob()->getDataWithID(job);
    if (auto* scene = CBaseScene::getCurrentScene()) scene->dismissArrow();
    // Tested before the tool, so a joint job lacking both shows the partner message rather than
    // the way to the store.
    if (job != kShopJob && partnerMissing(record)) {
        ShowMessage("パートナー不在", "この営業は、まだ行なえません！");
        return;
    }
    if (job != kShopJob && !SaveJob()->isEnabled(job)) {
        if (auto* message = MessageWindowOnRunningScene()) {
            message->setup("道具がありません", "ストアへ行って、道具を購入しましょう！", "やめとく", nullptr);
            message->addButton("ストアへ", [] { openStoreJobs(); });
            message->show(true);
        }
        // Nothing is reported, and this list is not dismissed here, whichever answer the message
        // gets.
        return;
    }
    // The chef now minding the shop may leave only once someone else takes over. The swap window
    // is added beside this one, hence the need for a parent.
    if (job != kShopJob && mChef == SaveShop()->getChef() && parent()) {
        auto* swap = CJobSwapWindow::create();
        if (!swap) return;
        parent()->addChild(swap);
        swap->setup();
        // The successor is put on shop duty before the chosen job is reported. If chef 2 minds the
        // shop, picks job 14 and chef 5 is named, the save first gets (5, 0), then the opener gets
        // 14. The weak reference covers a list that is gone by the time the answer comes.
        swap->chefSelectedCallback = [list = WeakRef<CJobListWindow>(this), swap, job](unsigned successor) {
            Savedata()->onJobSelected(successor, kShopJob);
            swap->dismiss(true);
            if (auto* window = list.get()) window->report(job);
        };
        swap->show();
        return;
    }
    report(job);
}

void CJobListWindow::report(unsigned job) {
    // The opener dismisses this window from within the callback, so the reference keeps it alive
    // until the call returns.
    Ref<CJobListWindow> keep(this);
    if (jobSelectedCallback) jobSelectedCallback(job);
}
