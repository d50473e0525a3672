/*
 * Lists ingredients tab by tab, either for choosing one or for reading only. The window passes the
 * kind and the blocked ids to its layer, which filters and sorts one category and gives it to the
 * list; the list calls back to fill rows and to report touches. An accepted touch goes back to the
 * window, which reports it and closes. Until the story tutorial is finished, a single ingredient
 * can be chosen and touching beside the window does nothing.
 */
#include "Classes/scenes/development/CNeoStuffWindow.h"

#include <algorithm>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/development/CStuffPickerParts.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {
constexpr const char* kButtonFrame = "button_tag.png";
constexpr const char* kPlainFrame = "window_tag.png";
constexpr const char* kLockedName = "？？？";
constexpr const char* kLockedText = "まだ使えません。";
constexpr std::uint8_t kLockedOpacity = 200;
// The one ingredient the story tutorial lets the player choose, and where its hand points on the first row.
constexpr unsigned kTutorialNeoStuff = 37;
constexpr glm::vec2 kTutorialHandOffset{288, 80};

// A required rank of 0 means no lock at all. Otherwise the rank in the ingredient's own town
// counts: with 3 required, rank 2 is locked and rank 3 is open.
bool isLockedForRank(const CNeoStuffData& stuff) {
    return stuff.getRequiredFanRank() != 0 && SaveTown()->getFanRank(stuff.getTownID()) < stuff.getRequiredFanRank();
}
}  // namespace

// ---- row

void CNeoStuffNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpCover", mpCover);
}

// Must run before setEnabled, which relies on the mSelectable stored here.
void CNeoStuffNode::setup(const CNeoStuffData& stuff, bool selectable) {
    mSelectable = selectable;
    mLocked = isLockedForRank(stuff);
    if (mpIcon) {
        changeTextureFrame(mpIcon, stuff.getImageName());
        // Black tint with reduced opacity leaves only the outline of a locked ingredient, matching
        // its hidden name.
        mpIcon->setColor(mLocked ? Color3B{0, 0, 0} : Color3B{255, 255, 255});
        mpIcon->setOpacity(mLocked ? kLockedOpacity : 255);
    }
    if (mpNameLabel) mpNameLabel->setString(mLocked ? kLockedName : stuff.getName());
    if (mpTextLabel) mpTextLabel->setString(mLocked ? kLockedText : stuff.getDescription());
    if (mpBackground) changeScale9TextureFrame(mpBackground, selectable ? kButtonFrame : kPlainFrame);
    // Clears the cover left by earlier contents. setEnabled does not touch it for read-only rows
    // or for the ingredients held back by the tutorial, so without this a refilled row could stay
    // grey.
    setSelected(false);
}

void CNeoStuffNode::setEnabled(const CNeoStuffData& stuff, bool enabled) {
    // The story tutorial offers one ingredient; the others are not chosen, but not greyed either.
    if (!Savedata()->isStoryTutorialFinished() && stuff.getID() != kTutorialNeoStuff) {
        mEnabled = false;
        return;
    }
    mEnabled = enabled;
    // Read-only rows are not enabled either, but they should look normal, so only a selectable row
    // is greyed.
    if (mSelectable) setSelected(!enabled);
}

void CNeoStuffNode::setSelected(bool selected) {
    if (mpCover) mpCover->setVisible(selected);
}

// ---- layer

CNeoStuffWindowLayer::CNeoStuffWindowLayer()
    : mList("CNeoStuffCell", [this](CNeoStuffNode& row, const CNeoStuffData& stuff, std::size_t) {
          // The kind and the blocked ids are read each time a row is filled, not when the list is
          // built, so both must be set before the items are.
          const bool selectable = kind == CNeoStuffWindow::KindChoose;
          row.setup(stuff, selectable);
          row.setEnabled(stuff,
                         selectable && std::ranges::find(disabledStuffIds, stuff.getID()) == disabledStuffIds.end());
      }) {
    mList.setTouched([this](const CNeoStuffData& stuff, std::size_t) {
        // The touch is judged afresh from the ingredient, not from the row's enabled flag, so this
        // test must agree with the one used to fill the rows.
        if (isChoosable(stuff)) window()->onNeoStuffSelected(stuff);
    });
}

// Refuses everything in the book, then the blocked ids, and last, during the story tutorial, all
// but ingredient 37. A blocked 37 is therefore refused even then.
bool CNeoStuffWindowLayer::isChoosable(const CNeoStuffData& stuff) const {
    if (kind != CNeoStuffWindow::KindChoose) return false;
    if (std::ranges::find(disabledStuffIds, stuff.getID()) != disabledStuffIds.end()) return false;
    return Savedata()->isStoryTutorialFinished() || stuff.getID() == kTutorialNeoStuff;
}

void CNeoStuffWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpCategoryNode", mpCategoryNode);
    layout.member("mpTableView", mpTableView);
    // The current tab rebuilds its list too.
    layout.buttonWhileActive("onCategoryButtonPushed",
                             [this](Node& tab) { setup(kind, CNeoStuffData::Category(tab.tag())); });
}

void CNeoStuffWindowLayer::loaded() { mList.attach(mpTableView, activeGate()); }

void CNeoStuffWindowLayer::setup(CNeoStuffWindow::Kind shownKind, CNeoStuffData::Category shown) {
    kind = shownKind;
    category = shown;
    std::vector<CNeoStuffData> stuffs = DatabaseNeoStuff()->getDataWithCategory(shown);
    // The book keeps the whole category; the picker drops what the player cannot use yet.
    if (kind == CNeoStuffWindow::KindChoose)
        std::erase_if(stuffs, [](const CNeoStuffData& stuff) { return !Savedata()->isStuffUsable(stuff.getID()); });
    // The stable sort keeps ingredients with the same number in the order the database gave them.
    std::ranges::stable_sort(stuffs, {}, &CNeoStuffData::getNo);
    mList.setItems(std::move(stuffs));
    if (!mpCategoryNode) return;
    // A tab's tag doubles as its category value, both here and when a tab is pressed, so the
    // layout's tags and the enum have to stay in step.
    for (int tag = kFirstTab; tag <= kLastTab; ++tag) {
        auto* tab = mpCategoryNode->childByTag<ControlButton>(tag);
        if (!tab) continue;
        using namespace stuffpicker;
        tintTab(tab, CNeoStuffData::Category(tag) == shown ? kBright : kDim, kBright, kBright);
        // The shown tab is the disabled one, so its bright tint is what marks it as current.
        tab->setEnabled(CNeoStuffData::Category(tag) != shown);
    }
}

void CNeoStuffWindowLayer::tutorialControl() {
    stuffpicker::holdCloseButton(mpCloseButton);
    stuffpicker::pointAt(row(0), kTutorialHandOffset);
    if (!mpCategoryNode) return;
    for (int tag = kFirstTab; tag <= kLastTab; ++tag) {
        auto* tab = mpCategoryNode->childByTag<ControlButton>(tag);
        if (!tab) continue;
        // Every tab is held during the tutorial, but the first is not dimmed.
        if (tag != kFirstTab)
            if (auto* background = tab->backgroundSprite(ControlState::Disabled))
                background->setColor(stuffpicker::kDim);
        tab->setEnabled(false);
    }
}

// ---- window

bool CNeoStuffWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CNeoStuffWindowLayer>("CNeoStuffWindow", Beside::Closes);
    return mLayer != nullptr;
}

// Relies on init having succeeded: init fails when no layer was attached, so the window's methods
// use mLayer without testing it.
void CNeoStuffWindow::setDisabledStuffs(std::vector<unsigned> ids) { mLayer->setDisabledStuffs(std::move(ids)); }

void CNeoStuffWindow::setup(Kind kind) { mLayer->setup(kind, CNeoStuffData::CategoryVegetable); }

void CNeoStuffWindow::onNeoStuffSelected(const CNeoStuffData& stuff) {
    PlaySe(CVendraSound::SeClick);
    // Keeps the window alive until dismiss has been called, even if the callback releases the last
    // other reference to it.
    Ref<CNeoStuffWindow> keep(this);
    if (selectCallback) selectCallback(stuff);
    dismiss(true);
}

// While the story tutorial runs, the player cannot leave the picker this way without choosing.
void CNeoStuffWindow::onTouchBeside() {
    if (Savedata()->isStoryTutorialFinished()) CWindowBase::onTouchBeside();
}

// The tutorial step starts only once the window is shown, and the weak reference covers a window
// closed before the callback runs.
void CNeoStuffWindow::onWindowShown() {
    WeakRef<CNeoStuffWindow> self(this);
    Savedata()->showTutorialIfNeeded(kTutorial, [self] {
        if (auto* window = self.get()) window->mLayer->tutorialControl();
    });
}
