/*
 * Builds a tabbed grid of owned decorations and turns a tap on one into a single choice for the
 * opener. CEquipmentWindow::setup leads into the layer's updateContent, which reads the database
 * and the save and makes a fresh CEquipmentButton per piece, drawn through its
 * CEquipmentButtonNode. On the way back, the button's touch listener runs touchCallback, which
 * leads to onEquipmentSelected and so to selectedCallback. The enabled and pressed flags live on
 * the face, but the button sets them. Without a selectedCallback a tap merely closes the window.
 */
#include "Classes/scenes/home/window/CEquipmentWindow.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

constexpr float kBadgeRest = 1.5f;
constexpr float kBadgePeak = 1.75f;
constexpr float kBadgeWait = 0.4f;
constexpr float kBadgeSwell = 0.2f;
constexpr Color3B kTabDim{180, 180, 180};
constexpr Color3B kTabBright{255, 255, 255};
constexpr const char* kFrame = "button_ornament_frame.png";
constexpr const char* kGoldFrame = "button_ornament_frame_gold.png";

}  // namespace

unsigned CEquipmentWindowLayer::mGroupID = 0;

// ---- button face

void CEquipmentButtonNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpCover", mpCover);
    layout.member("mpThumbnail", mpThumbnail);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpNewNode", mpNewNode);
    layout.member("mpCheckNode", mpCheckNode);
}

void CEquipmentButtonNode::onNodeLoaded() {
    if (mpCover) mpCover->setVisible(false);
    if (mpCheckNode) mpCheckNode->setVisible(false);
    if (mpNewNode) {
        // The rest scale is set first, so the first beat starts from the size at which later beats
        // end. One beat lasts 0.4 + 0.2 + 0.2 = 0.8 s.
        mpNewNode->setScale(kBadgeRest);
        mpNewNode->runAction(repeatForever(
            sequence(delay(kBadgeWait), scaleTo(kBadgeSwell, kBadgePeak), scaleTo(kBadgeSwell, kBadgeRest))));
    }
}

// Can be run again at any time: both marks are set to shown or hidden on each call, the "new" mark
// from the save and the check from the caller.
void CEquipmentButtonNode::setup(const CEquipmentData& decoration, bool placed) {
    if (mpBackground) mpBackground->setSpriteFrame(decoration.isSpecial() ? kGoldFrame : kFrame);
    if (mpThumbnail) mpThumbnail->setSpriteFrame(decoration.getThumbnailImageName());
    if (mpNameLabel) mpNameLabel->setString(decoration.getName());
    if (mpNewNode) mpNewNode->setVisible(SaveEquipment()->getNew(decoration.getID()));
    if (mpCheckNode) mpCheckNode->setVisible(placed);
}

// ---- button

bool CEquipmentButton::init() {
    // The other methods use mNode without a null check, so the button is usable only after init
    // has succeeded.
    mNode = CEquipmentButtonNode::createFromCCB("CEquipmentButton");
    if (!mNode) return false;
    mNode->owner = this;
    addChild(mNode);
    auto* listener = engine::create<TouchListener>();
    listener->began = [this](const Touch& touch) {
        if (!mNode->enabled || !hitTest(touch)) return false;
        if (mNode->mpCover) mNode->mpCover->setVisible(true);
        scheduleOnce(
            [this](float) {
                // The press is ended before the report. The later lift of the finger then finds
                // pressed false and does not count as a tap too.
                cancelPress();
                onLongTouched();
            },
            kLongKey, kLongTouchSeconds);
        mNode->pressed = true;
        return true;
    };
    listener->moved = [this](const Touch& touch) {
        // Compares squared lengths, so no root is needed: a move of (6, 8) gives 36 + 64 = 100 and
        // cancels, while (6, 7) gives 85 and keeps the press. This lets a drag scroll the grid
        // without selecting. Moving back does not revive the press, since pressed is set only in
        // began.
        const glm::vec2 moved = touch.location - touch.startLocation;
        if (glm::dot(moved, moved) >= kMoveLimitSquared) cancelPress();
    };
    listener->ended = [this](const Touch& touch) {
        // Must be worked out before cancelPress, which clears the pressed flag it reads.
        const bool tap = mNode->pressed && mNode->enabled && hitTest(touch);
        cancelPress();
        if (tap) onTouched();
    };
    listener->cancelled = [this](const Touch&) { cancelPress(); };
    addListener(listener);
    return true;
}

// The frame decides the touchable area, so without one the button takes no touches. An unset
// mayTouch or view means no limit from that side. The touch is converted into the frame's own
// space, so the scroll position needs no separate handling, and the edges count as inside.
bool CEquipmentButton::hitTest(const Touch& touch) const {
    if (!mNode->mpBackground) return false;
    if (mayTouch && !mayTouch()) return false;
    if (view && !view->viewContains(touch.location)) return false;
    const glm::vec2 point = mNode->mpBackground->convertToNodeSpace(touch.location);
    const glm::vec2 size = mNode->mpBackground->contentSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.x && point.y <= size.y;
}

// Ends a press without reporting anything. The timer is stopped together with the flag, so a quick
// tap cannot turn into a long press half a second later.
void CEquipmentButton::cancelPress() {
    if (!mNode->enabled) return;
    if (mNode->mpCover) mNode->mpCover->setVisible(false);
    if (isScheduled(kLongKey)) unschedule(kLongKey);
    mNode->pressed = false;
}

// Keeps its own copy of the record and the placed flag, from which updateParameters can redraw the
// face later.
void CEquipmentButton::setup(const CEquipmentData& decoration, bool placed) {
    mEquipment = decoration;
    mPlaced = placed;
    mNode->setup(decoration, placed);
}

void CEquipmentButton::setEnabled(bool enabled) { mNode->enabled = enabled; }

// Hides the mark on this face only. The save is not written here, and the next setup reads the
// flag from it again.
void CEquipmentButton::dismissNew() {
    if (mNode->mpNewNode) mNode->mpNewNode->setVisible(false);
}

void CEquipmentButton::onTouched() {
    dismissNew();
    if (touchCallback) touchCallback(TouchResultTap, this);
}

void CEquipmentButton::onLongTouched() {
    dismissNew();
    if (touchCallback) touchCallback(TouchResultLongTouch, this);
}

// ---- layer

void CEquipmentWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpGroupNode", mpGroupNode);
    layout.member("mpNoItemNode", mpNoItemNode);
    layout.quietButtonWhileActive("onGroupButtonPushed", [this](Node& sender) { onGroupButtonPushed(sender); });
    bindCloseButton(layout);
}

// Without the panel node no scroll view is made, and updateContent then returns at once.
void CEquipmentWindowLayer::loaded() {
    if (!mpWindowLayer) return;
    const float width = mpWindowLayer->contentSize().x;
    mScrollView = engine::create<ScrollView>();
    mScrollView->init({width, kViewHeight}, engine::create<Node>());
    mScrollView->setDirection(ScrollDirection::Vertical);
    mScrollView->setPosition({0, kViewBottom});
    mpWindowLayer->addChild(mScrollView, kViewZOrder);
    // The tabs get order 5 against the grid's 4, so under a shared parent they are drawn over
    // buttons scrolling past.
    if (mpGroupNode && mpGroupNode->parent()) mpGroupNode->parent()->reorderChild(mpGroupNode, kTabsZOrder);
}

// Collects the buttons from the scroll container afresh on each call and gives an empty list
// before the grid exists. The pointers are not owning, and the next updateContent takes these
// buttons out of the grid, so don't hold on to them.
std::vector<CEquipmentButton*> CEquipmentWindowLayer::buttons() const {
    std::vector<CEquipmentButton*> found;
    if (!mScrollView || !mScrollView->container()) return found;
    for (const auto& child : mScrollView->container()->children())
        if (auto* button = dynamic_cast<CEquipmentButton*>(child.get())) found.push_back(button);
    return found;
}

// Rebuilds the grid from nothing for one group, then brings the empty notice, the tabs and the
// remembered group into line with it. A call without a scroll view changes nothing, not even the
// remembered group.
void CEquipmentWindowLayer::updateContent(unsigned group, bool keepOffset) {
    if (!mScrollView) return;
    Node* grid = mScrollView->container();
    grid->removeAllChildren();
    std::vector<CEquipmentData> owned;
    for (const CEquipmentData& decoration : DatabaseEquipment()->getDataWithGroupID(group))
        if (SaveEquipment()->getEnabled(decoration.getID())) owned.push_back(decoration);
    // Rounds up to whole rows: 7 pieces give (7 + 2) / 3 = 3 rows, and none gives 2 / 3 = 0. Three
    // rows make the container 3 * 200 + 40 = 640 high.
    const unsigned rows = unsigned(owned.size() + kColumns - 1) / kColumns;
    const float viewWidth = mScrollView->viewSize().x;
    mScrollView->setContainerSize({viewWidth, float(rows) * kRowHeight + kContentPadding});
    // The span of 370 is the distance from the first column to the third, 2 * 185, so the three
    // columns sit centred in the view.
    const float left = (viewWidth - kGridSpan) * 0.5f;
    const float top = mScrollView->containerSize().y - kTopInset;
    for (unsigned index = 0; index < owned.size(); ++index) {
        auto* button = engine::create<CEquipmentButton>();
        if (!button) continue;
        const unsigned id = owned[index].getID();
        // A saved position of 0 means the piece stands nowhere; any other value shows the check
        // mark.
        button->setup(owned[index], SaveTown()->getEquipmentPosition(id) != 0);
        button->setEnabled(true);
        button->view = mScrollView;
        button->mayTouch = [this] { return isActive(); };
        button->touchCallback = [this](CEquipmentButton::TouchResult result, CEquipmentButton* pressed) {
            // A long press is left without effect here, beyond the "new" mark that the button has
            // already hidden.
            if (result == CEquipmentButton::TouchResultTap) window()->onEquipmentSelected(pressed->getEquipment());
        };
        // Fills left to right, then downwards: index 5 is row 1, column 2, so it sits 370 right of
        // the first button and 200 below it.
        const unsigned row = index / kColumns, column = index % kColumns;
        button->setPosition({left + float(column) * kColumnWidth, top - float(row) * kRowHeight});
        grid->addChild(button, 0, int(index));
    }
    // A newly opened group starts at the container's minimum offset; keepOffset leaves the scroll
    // position alone for a refresh in place.
    if (!keepOffset) mScrollView->setContentOffset(mScrollView->minContainerOffset());
    if (mpNoItemNode) mpNoItemNode->setVisible(owned.empty());
    setupButtons(group);
    mGroupID = group;
}

void CEquipmentWindowLayer::setupButtons(unsigned group) {
    if (!mpGroupNode) return;
    // A tab's tag is its group number, 0 to 8, and onGroupButtonPushed relies on the same rule.
    // The shown group's tab is disabled, so it cannot be pushed again, and its bright disabled
    // picture marks it among the dimmed others.
    for (unsigned tab = 0; tab < kGroupTabs; ++tab) {
        auto* button = mpGroupNode->childByTag<ControlButton>(int(tab));
        if (!button) continue;
        button->setEnabled(tab != group);
        if (auto* normal = button->backgroundSprite(ControlState::Normal)) normal->setColor(kTabDim);
        for (auto state : {ControlState::Highlighted, ControlState::Disabled})
            if (auto* bright = button->backgroundSprite(state)) bright->setColor(kTabBright);
    }
}

void CEquipmentWindowLayer::onGroupButtonPushed(Node& sender) {
    if (!isActive()) return;
    updateContent(unsigned(sender.tag()), false);
}

// ---- window

bool CEquipmentWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CEquipmentWindowLayer>("CEquipmentWindow", Beside::Closes);
    return mLayer != nullptr;
}

// The slot is only kept for getSlot; it does not affect which decorations are listed.
void CEquipmentWindow::setup(unsigned slot) {
    mSlot = slot;
    if (mLayer) mLayer->updateContent(CEquipmentWindowLayer::mGroupID, false);
}

void CEquipmentWindow::onEquipmentSelected(const CEquipmentData& decoration) {
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    // The callback is the opener's code and may let go of this window, so the reference keeps it
    // alive until dismiss has returned.
    Ref<CEquipmentWindow> keep(this);
    if (selectedCallback) selectedCallback(decoration);
    dismiss(true);
}
