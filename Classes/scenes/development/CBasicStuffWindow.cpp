/*
 * Lets the player pick a base dish from a list sorted into shop categories. The window creates the
 * layer and passes setup() on to it; the layer fills the list and sets the tabs, and each row
 * draws one dish. A tap on a row goes from the list to the layer, which checks isChoosable(), and
 * then to the window, which calls the callback and closes. Until the story tutorial is finished,
 * one dish can be chosen and a touch beside the panel is ignored.
 */
#include "Classes/scenes/development/CBasicStuffWindow.h"

#include <fmt/format.h>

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
constexpr const char* kFont = "zunoscii8x8.fnt";
constexpr const char* kShortFont = "zunoscii8x8r.fnt";
constexpr const char* kRowFrame = "button_tag.png";
constexpr int kMarkerTag = 0;
// The one base dish the story tutorial lets the player choose, and where its hand points on the row showing it.
constexpr unsigned kTutorialBasicStuff = 2;
constexpr std::size_t kTutorialRow = 1;
constexpr glm::vec2 kTutorialHandOffset{290, 70};
}  // namespace

// ---- row

void CBasicStuffNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpPriceLabel", mpPriceLabel);
    layout.member("mpCover", mpCover);
    layout.member("mpLockNode", mpLockNode);
}

// Sets every part of the row afresh, including colour, opacity, lock and cover, so nothing from a
// dish shown in it earlier remains.
void CBasicStuffNode::setup(const CBasicStuffData& stuff, bool enabled) {
    if (mpIcon) {
        changeTextureFrame(mpIcon, stuff.getImageName());
        mpIcon->setColor({255, 255, 255});
        mpIcon->setOpacity(255);
    }
    if (mpBackground) changeScale9TextureFrame(mpBackground, kRowFrame);
    if (mpNameLabel) mpNameLabel->setString(stuff.getName());
    if (mpTextLabel) mpTextLabel->setString(stuff.getDescription());
    if (mpLockNode) mpLockNode->setVisible(false);
    // The other font marks a price the player cannot pay: with a price of 500 it appears at 499
    // but not at 500. It is only a sign, as isChoosable() does not look at money.
    if (mpPriceLabel) mpPriceLabel->setFontFile(SaveUser()->getMoney() < stuff.getPrice() ? kShortFont : kFont);
    mEnabled = enabled;
    setSelected(false);
}

void CBasicStuffNode::setSelected(bool selected) {
    if (mpCover) mpCover->setVisible(selected);
}

// ---- layer

CBasicStuffWindowLayer::CBasicStuffWindowLayer()
    : mList("CBasicStuffCell", [](CBasicStuffNode& row, const CBasicStuffData& stuff, std::size_t) {
          // The same test decides how a row is set up and, below, whether its tap counts, so the
          // two cannot disagree.
          row.setup(stuff, isChoosable(stuff));
      }) {
    mList.setTouched([this](const CBasicStuffData& stuff, std::size_t) {
        if (isChoosable(stuff)) window()->onBasicStuffSelected(stuff);
    });
}

// Once the story tutorial is finished every dish passes; before that only the tutorial's own dish
// does.
bool CBasicStuffWindowLayer::isChoosable(const CBasicStuffData& stuff) {
    return Savedata()->isStoryTutorialFinished() || stuff.getID() == kTutorialBasicStuff;
}

void CBasicStuffWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpBackground", mpBackground);
    layout.member("mpFriendshipNode", mpFriendshipNode);
    layout.member("mpCategoryNode", mpCategoryNode);
    layout.member("mpTableView", mpTableView);
    layout.buttonWhileActive("onCategoryButtonPushed", [this](Node& tab) {
        // A tab's tag is its shop category. A tap on the current category is dropped, so the list
        // is not filled again for nothing.
        if (ShopCategory(tab.tag()) != category) setup(ShopCategory(tab.tag()), allCategories);
    });
}

// The list can be attached only now, as mpTableView gets its value when the layout is read.
void CBasicStuffWindowLayer::loaded() { mList.attach(mpTableView, activeGate()); }

// Fills the list for one category. With `all` false the player stays in that category, since the
// other tabs are hidden.
void CBasicStuffWindowLayer::setup(ShopCategory shown, bool all) {
    // No category falls back to the first, so that the list, the tabs and the background picture
    // have a real one to show.
    if (shown == ShopCategoryNone) shown = ShopCategory(1);
    category = shown;
    // Must be stored before setupButtons(), which reads it to show or hide the tabs.
    allCategories = all;
    mList.setItems(DatabaseBasicStuff()->getDataWithCategory(shown));
    setupButtons(shown);
    // The picture is chosen by the category's number: category 3 uses window_chara_3.png.
    if (mpBackground) mpBackground->setTexture(fmt::format("window_chara_{}.png", unsigned(shown)));
}

void CBasicStuffWindowLayer::setupButtons(ShopCategory shown) {
    if (!mpCategoryNode) return;
    // The node tagged 0 is not one of the tabs and stays hidden.
    if (Node* marker = mpCategoryNode->childByTag(kMarkerTag)) marker->setVisible(false);
    using namespace stuffpicker;
    for (int tag = kFirstTab; tag <= kLastTab; ++tag) {
        auto* tab = mpCategoryNode->childByTag<ControlButton>(tag);
        if (!tab) continue;
        if (ShopCategory(tag) == shown) {
            // The current tab is lit and does not react.
            tintTab(tab, kBright, kDim, kBright);
            tab->setVisible(true);
            tab->setEnabled(false);
        } else {
            tintTab(tab, kDim, kBright, kDim);
            // The other tabs are shown and enabled together, so a hidden tab cannot be pressed.
            tab->setVisible(allCategories);
            tab->setEnabled(allCategories);
        }
    }
}

// Prepares the tutorial step: deals with the close button and points the hand at the row of the
// tutorial's dish. The list must be filled by then, as the row is looked up in it.
void CBasicStuffWindowLayer::tutorialControl() {
    stuffpicker::holdCloseButton(mpCloseButton);
    stuffpicker::pointAt(row(kTutorialRow), kTutorialHandOffset);
}

// ---- window

bool CBasicStuffWindow::init() {
    // The base window has to be ready before a layer is attached. A missing layer fails init(), so
    // the other methods use mLayer unchecked.
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CBasicStuffWindowLayer>("CBasicStuffWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CBasicStuffWindow::setup(ShopCategory category, bool allCategories) { mLayer->setup(category, allCategories); }

void CBasicStuffWindow::onBasicStuffSelected(const CBasicStuffData& stuff) {
    PlaySe(CVendraSound::SeClick);
    // The callback may drop the last outside reference to this window; holding one here keeps it
    // alive for dismiss().
    Ref<CBasicStuffWindow> keep(this);
    if (selectCallback) selectCallback(stuff);
    dismiss(true);
}

void CBasicStuffWindow::onTouchBeside() {
    // During the story tutorial the player has to choose: a touch beside the panel does not close it.
    if (Savedata()->isStoryTutorialFinished()) CWindowBase::onTouchBeside();
}

void CBasicStuffWindow::onWindowShown() {
    // The tutorial may call back after the window has closed. A weak reference neither keeps the
    // window alive nor leaves a dangling pointer, and the step is then skipped.
    WeakRef<CBasicStuffWindow> self(this);
    Savedata()->showTutorialIfNeeded(kTutorial, [self] {
        if (auto* window = self.get()) window->mLayer->tutorialControl();
    });
}
