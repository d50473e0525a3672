/*
 * Fills the information panels for towns and villages and plays the effect of a rise in fan rank.
 * A cell loads its layout node and passes calls on to it; the node shows number, name and stars
 * the same way for both kinds, then adds ingredients or recipes. The rank is read from the save
 * data at each use and not kept in the node. After the node is filled, the cell adapts it to the
 * place where it is shown, such as the map pop-up or the fair window. The panel's fair button
 * opens the hints window for the town last set up.
 */
#include "Classes/scenes/map/CTownInformationCell.h"

#include <fmt/format.h>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CTownFairWindow.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr std::uint8_t kLockedOpacity = 180;
constexpr Color3B kLockedColor{0, 0, 0};
constexpr Color3B kLitColor{255, 255, 255};
constexpr float kFlashAlphaThreshold = 0.01f;
constexpr float kFlashInSeconds = 0.2f;
constexpr float kFlashHoldSeconds = 0.5f;
constexpr float kFlashOutSeconds = 0.5f;
constexpr float kUnlockFlashDelay = 0.5f;

unsigned rankOf(const CTownData& town) { return SaveTown()->getFanRank(town.getID()); }
}  // namespace

// ---- shared

void CInformationNodeBase::bind(CLayoutBindings& layout) {
    layout.member("mpLayer", mpLayer);
    layout.member("mpNoLabel", mpNoLabel);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpFanRateNode", mpFanRateNode);
    layout.member("mpFairButton", mpFairButton);
    // The town is read when the button is pressed, so binding can come before setup.
    layout.buttonWhileActive("onFairButtonPushed", [this](Node&) { ShowTownFairHints(mTown); });
}

// Each slot is a child tagged with its star number and holds the filled star under a tag of its
// own. A missing part gives null, which callers test.
Node* CInformationNodeBase::filledStar(unsigned slot) const {
    Node* holder = mpFanRateNode ? mpFanRateNode->childByTag(int(slot)) : nullptr;
    return holder ? holder->childByTag(TagFilled) : nullptr;
}

void CInformationNodeBase::setupCommon(const CTownData& town) {
    mTown = town;
    if (mpNoLabel) mpNoLabel->setString(fmt::format("No. {}", town.getNo()));
    if (mpNameLabel) mpNameLabel->setString(town.getName());
    const unsigned rank = rankOf(town);
    for (unsigned slot = 1; slot <= town.getFanRankMax(); ++slot)
        if (Node* star = filledStar(slot)) {
            // With rank 2 of 5, stars 1 and 2 show as filled and 3 to 5 do not. The opacity is
            // restored too, because flashNextStar sets it to 0.
            star->setVisible(rank >= slot);
            star->setOpacity(255);
        }
}

unsigned CInformationNodeBase::flashNextStar() {
    // Expects the save data to hold the old rank still: at rank 2 it lights star 3, but after a
    // rise to 3 was saved it would light star 4. At the top rank it repeats the last star.
    const unsigned next = std::min(rankOf(mTown) + 1, mTown.getFanRankMax());
    if (Node* star = filledStar(next)) {
        star->setVisible(true);
        // The star is visible yet transparent until the flash is at full white, then appears
        // beneath it.
        star->setOpacity(0);
        Ref<Node> keep(star);
        flashSprite(*star, [keep] { keep->setOpacity(255); });
    }
    return next;
}

// Sets colour and opacity in both directions, so it also brings back a picture that an earlier
// setup made transparent.
void CInformationNodeBase::showLocked(Node& picture, bool locked) {
    picture.setColor(locked ? kLockedColor : kLitColor);
    picture.setOpacity(locked ? kLockedOpacity : 255);
}

// Covers the picture with a white shape of the same outline and calls `peak` when the white is
// opaque, so a change to the picture happens out of sight. Where no flash can be built `peak` runs
// at once, so the picture still reaches its final state.
void CInformationNodeBase::flashSprite(Node& picture, std::function<void()> peak) {
    auto* sprite = dynamic_cast<Sprite*>(&picture);
    Node* parent = picture.parent();
    if (!sprite || !parent || !sprite->spriteFrame()) {
        if (peak) peak();
        return;
    }
    auto* stencil = Sprite::createWithFrame(sprite->spriteFrame());
    auto* clip = create<ClippingNode>(stencil);
    if (!stencil || !clip) {
        if (peak) peak();
        return;
    }
    const glm::vec2 size = picture.contentSize() * glm::vec2(picture.scaleX(), picture.scaleY());
    // The stencil copies scale and anchor so that its outline falls exactly on the picture.
    stencil->setScale(picture.scaleX(), picture.scaleY());
    stencil->setAnchorPoint(picture.anchorPoint());
    // Keeps the transparent pixels of the frame out of the stencil; without it the flash could be
    // a full rectangle.
    clip->setAlphaThreshold(kFlashAlphaThreshold);
    clip->setPosition(picture.position());
    auto* white = create<LayerColor>(Color4B{255, 255, 255, 255}, size.x, size.y);
    if (white) {
        // Moves the layer's lower-left corner to that of the picture: an anchor of 0.5 and a size
        // of 40 give -20.
        white->setPosition(-picture.anchorPoint() * size);
        clip->addChild(white);
    }
    // The fades act on the clipping node, and the white layer inside follows them only with
    // cascading on.
    clip->setCascadeOpacityEnabled(true);
    clip->setOpacity(0);
    parent->addChild(clip, picture.zOrder() + 1);
    // White is full at 0.2 s, holds until 0.7 s and is gone at 1.2 s, when the clipping node
    // removes itself.
    clip->runAction(sequence(fadeTo(kFlashInSeconds, 255), call(std::move(peak)), delay(kFlashHoldSeconds),
                             fadeTo(kFlashOutSeconds, 0), removeSelf()));
}

// ---- town

void CTownInformationNode::bind(CLayoutBindings& layout) {
    CInformationNodeBase::bind(layout);
    layout.member("mpBackground", mpBackground);
    layout.member("mpVendraBackground", mpVendraBackground);
    layout.member("mpStuffNode", mpStuffNode);
}

void CTownInformationNode::setup(const CTownData& town) {
    setupCommon(town);
    const bool shop = town.getCategory() != ShopCategoryNone;
    for (Node* node : {mpBackground, mpStuffNode, static_cast<Node*>(mpFanRateNode)})
        if (node) node->setVisible(shop);
    // A base without a shop category shows this background in place of the usual one, the
    // ingredients and the stars.
    if (mpVendraBackground) mpVendraBackground->setVisible(!shop);
    if (!mpStuffNode) return;
    const unsigned rank = rankOf(town);
    for (unsigned number = 1; number <= kIngredients; ++number) {
        Node* slot = mpStuffNode->childByTag(int(number));
        auto* picture = slot ? slot->childByTag<Sprite>(TagPicture) : nullptr;
        if (!picture) continue;
        if (!shop) {
            // Hidden by opacity and not by visibility; showLocked sets the opacity again when a
            // later setup shows a shop.
            picture->setOpacity(0);
            continue;
        }
        const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithTown(town.getID(), number);
        picture->setSpriteFrame(fmt::format("stuff_{}.png", stuff.getNo()));
        // An ingredient that needs rank 3 is a dark shape at rank 2 and lit from rank 3 on.
        showLocked(*picture, rank < stuff.getRequiredFanRank());
    }
}

void CTownInformationNode::showRankUpEffect() {
    const unsigned next = flashNextStar();
    if (!mpStuffNode || mTown.getCategory() == ShopCategoryNone) return;
    for (unsigned number = 1; number <= kIngredients; ++number) {
        // Only ingredients that open at exactly the new rank flash; those of lower ranks are lit
        // already.
        if (DatabaseNeoStuff()->getDataWithTown(mTown.getID(), number).getRequiredFanRank() != next) continue;
        Node* slot = mpStuffNode->childByTag(int(number));
        // The reference keeps the picture alive through the delay and the flash that follows.
        Ref<Node> picture(slot ? slot->childByTag(TagPicture) : nullptr);
        if (!picture) continue;
        runAction(sequence(delay(kUnlockFlashDelay),
                           call([picture] { flashSprite(*picture, [picture] { showLocked(*picture, false); }); })));
    }
}

Node* CTownInformationNode::touchArea() const {
    // Has to match the background that setup leaves visible, since taps are tested against this
    // node.
    return mTown.getCategory() == ShopCategoryNone ? mpVendraBackground : mpBackground;
}

// ---- village

void CVillageInformationNode::bind(CLayoutBindings& layout) {
    CInformationNodeBase::bind(layout);
    layout.member("mpRecipeNode", mpRecipeNode);
}

void CVillageInformationNode::setup(const CTownData& town) {
    setupCommon(town);
    if (!mpRecipeNode) return;
    const unsigned rank = rankOf(town);
    const auto& recipes = town.getRecipeIDs();
    const auto& ranks = town.getRecipeFanRanks();
    for (unsigned mark = 1; mark <= kRecipeMarks; ++mark) {
        Node* slot = mpRecipeNode->childByTag(int(mark));
        auto* picture = slot ? slot->childByTag<Sprite>(TagPicture) : nullptr;
        if (!picture) continue;
        // Marks count from 1 and the list from 0. A mark beyond the list, or one with recipe 0, is
        // blanked out.
        if (mark > recipes.size() || recipes[mark - 1] == 0) {
            picture->setOpacity(0);
            continue;
        }
        picture->setSpriteFrame(fmt::format("food_mini_{}.png", recipes[mark - 1]));
        // A recipe without an entry in the rank list needs rank 0 and so is never locked.
        const unsigned needed = mark - 1 < ranks.size() ? ranks[mark - 1] : 0;
        showLocked(*picture, rank < needed);
    }
}

void CVillageInformationNode::showRankUpEffect() {
    const unsigned next = flashNextStar();
    if (!mpRecipeNode) return;
    const auto& recipes = mTown.getRecipeIDs();
    const auto& ranks = mTown.getRecipeFanRanks();
    for (unsigned mark = 1; mark <= std::min<std::size_t>(kRecipeMarks, recipes.size()); ++mark) {
        // Recipes without a rank entry are skipped, as setup has shown them lit from the start.
        if (recipes[mark - 1] == 0 || mark - 1 >= ranks.size() || ranks[mark - 1] != next) continue;
        Node* slot = mpRecipeNode->childByTag(int(mark));
        Ref<Node> picture(slot ? slot->childByTag(TagPicture) : nullptr);
        if (!picture) continue;
        runAction(sequence(delay(kUnlockFlashDelay),
                           call([picture] { flashSprite(*picture, [picture] { showLocked(*picture, false); }); })));
    }
}

// ---- cells

CWorldInformationCellBase* CWorldInformationCellBase::createFor(const CTownData& town) {
    // Every kind other than a village gets the town cell.
    if (town.getKind() == CTownData::KindVillage) return create<CVillageInformationCell>();
    return create<CTownInformationCell>();
}

void CWorldInformationCellBase::applyType(Type type, Node* touchArea) {
    CInformationNodeBase* panel = node();
    if (!panel) return;
    switch (type) {
        case TownInfoTypeMap: {
            // The pop-up keeps taps on the panel from reaching the map below, while it is shown.
            auto* touches = engine::create<TouchListener>();
            touches->swallowTouches = true;
            // The listener's function holds this reference, so the tested area lives as long as
            // the listener can ask for it.
            Ref<Node> area(touchArea);
            // Listeners hear touches on hidden nodes too: the pop-up's own visibility decides.
            touches->began = [this, area](const Touch& touch) {
                // The parent is looked up at each touch, so the cell may be added to the pop-up
                // before or after its setup. A cell without a parent takes no touches.
                Node* popUp = parent();
                return area && popUp && popUp->isVisibleInTree() && area->hitTest(touch.location);
            };
            panel->addListener(touches);
            break;
        }
        case TownInfoTypeList:
        case TownInfoTypeFair:
            if (panel->mpLayer) panel->mpLayer->setIgnoreAnchorPointForPosition(true);
            // In the fair window the button would only open the same hints again; the list keeps
            // it.
            if (type == TownInfoTypeFair && panel->mpFairButton) panel->mpFairButton->setVisible(false);
            break;
        case TownInfoTypeBattle:
            if (panel->mpFairButton) panel->mpFairButton->setVisible(false);
            break;
    }
}

bool CTownInformationCell::init() {
    if (!Node::init()) return false;
    mNode = CTownInformationNode::createFromCCB("CTownInformationCell");
    // Failing here lets the methods below use the node without a null test.
    if (!mNode) return false;
    mNode->setCell(this);
    addChild(mNode);
    return true;
}

void CTownInformationCell::setup(const CTownData& town, Type type) {
    // The node comes first because its touch area depends on the category of the town it has
    // stored.
    mNode->setup(town);
    applyType(type, mNode->touchArea());
}

void CTownInformationCell::showRankUpEffect() { mNode->showRankUpEffect(); }

bool CVillageInformationCell::init() {
    if (!Node::init()) return false;
    mNode = CVillageInformationNode::createFromCCB("CVillageInformationCell");
    if (!mNode) return false;
    mNode->setCell(this);
    addChild(mNode);
    return true;
}

void CVillageInformationCell::setup(const CTownData& town, Type type) {
    mNode->setup(town);
    applyType(type, mNode->touchArea());
}

void CVillageInformationCell::showRankUpEffect() { mNode->showRankUpEffect(); }

// Opens the hints-only form of the window on the status bar or the running scene. If that parent
// is the cockpit, its window node takes the window instead. Without a window or a parent nothing
// happens.
void ShowTownFairHints(const CTownData& town) {
    auto* window = create<CTownFairWindow>();
    Node* parent = StatusBarOrRunningScene();
    if (auto* cockpit = dynamic_cast<CCockpit*>(parent)) parent = cockpit->getWindowNode();
    if (!window || !parent) return;
    window->setup(town, CTownFairWindow::TownFairKindShop);
    parent->addChild(window);
    // No one is told when this window closes, hence the empty callback.
    window->show(nullptr);
}
