/*
 * Draws one food tile from the dish's saved state and the picker's kind, and turns touches on it
 * into a tap or a long touch. The node does the drawing and listens for touches. The cell around
 * it keeps the dish and passes the outcome to its callback. The cell's setup hands over to the
 * node's, which reads the excluded dish and the tick, so both must be set beforehand. Touches are
 * refused until the tile is enabled. Save data is read here but not written.
 */
#include "Classes/cockpit/food/CFoodButton.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// Levels from this one up read "Lv.MAX"; level 12 of 30 reads "Lv.12/30".
constexpr unsigned kLevelMax = 30;
constexpr unsigned kFairIconMax = 3;
constexpr unsigned kNewFairTutorial = 29;
// Compared with a squared distance, which spares a square root. A drift of 6 across and 8 up gives
// 36 + 64 = 100, which already cancels the press.
constexpr float kMoveLimitSquared = 100;
constexpr std::uint8_t kHintOpacity = 200;
constexpr Color3B kGreyed{127, 127, 127};
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};
// One pulse of the badge takes 0.4 + 0.2 + 0.2 = 0.8 seconds and ends at the resting scale, so the
// repeat has no jump.
constexpr float kBadgeRest = 1.5f, kBadgePulse = 1.75f, kBadgeWait = 0.4f, kBadgeStep = 0.2f;

using State = CSavedataFood::Unit::State;

bool contains(const std::vector<unsigned>& list, unsigned id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- node

void CFoodButtonNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpCover", mpCover);
    layout.member("mpFood", mpFood);
    layout.member("mpDevelopIcon", mpDevelopIcon);
    layout.member("mpPriceLabel", mpPriceLabel);
    layout.member("mpLevelLabel", mpLevelLabel);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpNewNode", mpNewNode);
    layout.member("mpProgressNode", mpProgressNode);
    layout.member("mpUnMakableNode", mpUnMakableNode);
    layout.member("mpUnMakableLabel", mpUnMakableLabel);
    layout.member("mpCheckNode", mpCheckNode);
    layout.member("mpFairIcon", mpFairIcon);
}

// Starts the badge's endless pulse, hides the tick and the press cover, and installs the touch
// handling. The pulse runs on while the badge is hidden, so showing it later needs nothing but a
// visibility change.
void CFoodButtonNode::onNodeLoaded() {
    if (mpNewNode) {
        mpNewNode->setScale(kBadgeRest);
        mpNewNode->runAction(repeatForever(
            sequence(delay(kBadgeWait), scaleTo(kBadgeStep, kBadgePulse), scaleTo(kBadgeStep, kBadgeRest))));
    }
    if (mpCheckNode) mpCheckNode->setVisible(false);
    if (mpCover) mpCover->setVisible(false);

    auto* listener = engine::create<TouchListener>();
    // A touch that misses is refused here. One that hits darkens the tile and starts the long
    // touch timer, and from then on drag, release and timer compete to end the press.
    listener->began = [this](const Touch& touch) {
        if (!hitTest(touch)) return false;
        if (mpCover) mpCover->setVisible(true);
        scheduleOnce(
            [this](float) {
                // The report may redraw the grid, which removes this tile: it lives until the report returns.
                Ref<CFoodButtonNode> keep(this);
                // Ending the press before reporting clears `pressed`, so lifting the finger
                // afterwards is not reported as a tap as well.
                onTouchEnded();
                if (mpCell) mpCell->onLongTouched();
            },
            CFoodButton::kLongKey, CFoodButton::kLongTouchSeconds);
        pressed = true;
        return true;
    };
    // A drag gives up both the tap and the long touch, so scrolling the list does not choose the
    // tile under the finger.
    listener->moved = [this](const Touch& touch) {
        const glm::vec2 moved = touch.location - touch.startLocation;
        if (glm::dot(moved, moved) >= kMoveLimitSquared) onTouchEnded();
    };
    listener->ended = [this](const Touch& touch) {
        Ref<CFoodButtonNode> keep(this);
        // Read before onTouchEnded, which clears `pressed`. The finger must also still be over the
        // tile when it lifts.
        const bool tap = pressed && hitTest(touch);
        onTouchEnded();
        if (tap && mpCell) mpCell->onTouched();
    };
    addListener(listener);
}

// Checks the touch height against the list's visible band first, because a tile scrolled partly
// out of the list still has its full background there. Then the point is measured inside the
// background, with the right and top edges left out.
bool CFoodButtonNode::hitTest(const Touch& touch) const {
    if (!enabled || !mpBackground) return false;
    if (touch.location.y < bottomY || touch.location.y > kListTop) return false;
    const glm::vec2 point = mpBackground->convertToNodeSpace(touch.location);
    const glm::vec2 size = mpBackground->contentSize();
    return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
}

// Shared end of a press, reached from the timer, a drag or a release. The timer is cancelled by
// the same key it was scheduled under.
void CFoodButtonNode::onTouchEnded() {
    if (!enabled) return;
    if (mpCover) mpCover->setVisible(false);
    unschedule(CFoodButton::kLongKey);
    pressed = false;
}

// Resets what an earlier dish may have left, then picks frame, picture and texts from two facts:
// the saved state and whether the dish is ready to open. The order of the cases matters, since the
// later `ready` case stands for dishes that are neither developed nor have their recipe available.
void CFoodButtonNode::setup(const CFoodData& food, CookMenuKind kind) {
    const unsigned id = food.getID();
    const unsigned category = unsigned(food.getCategory());
    std::string note;
    if (mpUnMakableNode) mpUnMakableNode->setVisible(false);
    if (mpLevelLabel) mpLevelLabel->setString("");
    if (mpNewNode) mpNewNode->setVisible(false);
    if (mpFood) mpFood->setColor(kWhite);
    if (mpDevelopIcon) mpDevelopIcon->setVisible(false);
    if (mpFairIcon) mpFairIcon->setVisible(false);

    // Category 2 in the "open" family gives "food_frame_open_2.png".
    auto frame = [&](const char* family) {
        if (mpBackground) mpBackground->setSpriteFrame(fmt::format("food_frame_{}_{}.png", family, category));
    };
    auto picture = [&](bool shown, Color3B colour, std::uint8_t opacity) {
        if (!mpFood) return;
        mpFood->setVisible(shown);
        if (!shown) return;
        mpFood->setSpriteFrame(food.getSmallImageName());
        mpFood->setColor(colour);
        mpFood->setOpacity(opacity);
    };
    auto text = [](Label* label, const std::string& value) {
        if (label) label->setString(value);
    };
    const bool ready = Savedata()->isFoodReadyToOpen(id);
    const auto state = State(SaveFood()->getState(id));
    const std::string number = fmt::format("No.{}", food.getNo());
    bool drawn = false;
    // Recipe known and ready: the picture is tinted black, so the dish shows as a silhouette with
    // its number in place of its name.
    if (state == State::RecipeAvailable && ready) {
        frame("develop");
        picture(true, kBlack, kHintOpacity);
        text(mpNameLabel, number);
        text(mpPriceLabel, "ヒントあり");
        if (kind == CookMenuKind::Develop) {
            setupNewFairIcon(food);
            drawn = true;
        }
    } else if (state == State::RecipeAvailable) {
        frame("lock");
        picture(false, kWhite, 255);
        text(mpNameLabel, number);
        text(mpPriceLabel, "食材不足");
    } else if (state == State::Developed) {
        frame("open");
        picture(true, kWhite, 255);
        text(mpNameLabel, food.getName());
        // Price, level and new badge belong to the kinds that choose a dish to sell; the other
        // kinds get an empty price here, which the book then replaces with the dish's number.
        const bool forSale = kind == CookMenuKind::Dish || kind == CookMenuKind::Fair;
        text(mpPriceLabel, forSale ? food.getPriceString() : "");
        if (forSale) {
            if (mpNewNode) mpNewNode->setVisible(SaveFood()->isNew(id));
            const unsigned level = food.getCurrentLevel();
            text(mpLevelLabel, level < kLevelMax ? fmt::format("Lv.{}/{}", level, food.getMaxLevel()) : "Lv.MAX");
        }
        if (kind == CookMenuKind::Dish) setupFairIcon(food);
        if (kind == CookMenuKind::Fair && mpCheckNode) mpCheckNode->setVisible(fairSelected);
    } else if (ready) {
        frame("develop");
        picture(false, kWhite, 255);
        if (mpDevelopIcon) mpDevelopIcon->setVisible(true);
        text(mpNameLabel, "？？？？？");
        text(mpPriceLabel, "ヒントなし");
        if (mpNewNode) mpNewNode->setVisible(SaveFood()->isNew(id));
        if (kind == CookMenuKind::Develop) {
            setupNewFairIcon(food);
            drawn = true;
        }
    } else {
        frame("lock");
        picture(false, kWhite, 255);
        text(mpNameLabel, "？？？？？");
        text(mpPriceLabel, "");
    }

    if (!drawn) {
        if (kind == CookMenuKind::Book) {
            text(mpPriceLabel, food.getNoString());
            if (mpNewNode) mpNewNode->setVisible(false);
        } else if (kind == CookMenuKind::Dish || kind == CookMenuKind::Fair) {
            // The second test overwrites the first, so a dish that is on sale and also cannot be
            // made shows the on-sale note.
            if (Savedata()->getMakableFoodCount(id) == 0) note = "資金不足";
            if (SaveShop()->isFoodAlreadySelling(id)) note = "販売中";
        }
        if (!note.empty()) {
            if (mpFood) mpFood->setColor(kGreyed);
            if (mpUnMakableNode) mpUnMakableNode->setVisible(true);
        }
    }
    // Written even when empty, to clear the note of the dish drawn before.
    text(mpUnMakableLabel, note);
    // Every tile knows the list's lower edge, however far its drawing went.
    bottomY = kind == CookMenuKind::Develop || kind == CookMenuKind::Book ? kLowListBottom : kListBottom;
}

// Marks a dish that would bring new fairs if put on sale, by comparing the town's fairs for the
// present selling list with those for the list after the change. If the fairs go from {4} to {4,
// 7, 9}, two are new and the icon is "icon_fair_2.png". Should 7 or 9 not be visible in the save
// yet, "icon_fair_new.png" is used instead. Five new fairs still use the picture for three.
void CFoodButtonNode::setupFairIcon(const CFoodData& food) {
    if (!mpFairIcon || SaveShop()->isFoodAlreadySelling(food.getID())) return;
    const unsigned town = SaveUser()->getTown();
    std::vector<unsigned> list = SaveShop()->getSellingFoods(true);
    const std::vector<unsigned> before = Savedata()->getFairIDs(list, town);
    list.push_back(food.getID());
    // The excluded dish leaves the second list but stays in the first, so a fair it already
    // supports is not counted as new. An ID of 0 means nothing is excluded.
    if (excludedFoodID != 0) std::erase(list, excludedFoodID);
    const std::vector<unsigned> after = Savedata()->getFairIDs(list, town);
    unsigned fresh = 0;
    bool undiscovered = false;
    for (unsigned fair : after) {
        if (contains(before, fair)) continue;
        ++fresh;
        if (!SaveFair()->isVisible(fair)) undiscovered = true;
    }
    if (fresh == 0) return;
    mpFairIcon->setSpriteFrame(undiscovered ? std::string("icon_fair_new.png")
                                            : fmt::format("icon_fair_{}.png", std::min(fresh, kFairIconMax)));
    mpFairIcon->setVisible(true);
}

// The recipe counterpart of setupFairIcon: it asks whether adding this dish to the visible ones
// makes a further fair ready. One such fair is enough, so the search stops there, and the icon
// carries no count.
void CFoodButtonNode::setupNewFairIcon(const CFoodData& food) {
    if (!mpFairIcon || !SaveUser()->getTutorialFinished(kNewFairTutorial)) return;
    std::vector<unsigned> list = SaveFood()->getVisibleIDs();
    const std::vector<unsigned> before = Savedata()->getReadyFairIDs(list);
    list.push_back(food.getID());
    for (unsigned fair : Savedata()->getReadyFairIDs(list)) {
        if (contains(before, fair)) continue;
        mpFairIcon->setSpriteFrame("icon_fair_new.png");
        mpFairIcon->setVisible(true);
        return;
    }
}

// ---- tile

bool CFoodButton::init() {
    if (!Node::init()) return false;
    // Without its layout node the tile fails to initialise; the methods below rely on that and use
    // the node unchecked.
    mpNode = CFoodButtonNode::createFromCCB("CFoodButton");
    if (!mpNode) return false;
    mpNode->setCell(this);
    addChild(mpNode);
    return true;
}

// Read when a touch arrives, so this may change after the tile is drawn. The two setters below
// feed the drawing and take effect at the next setup.
void CFoodButton::setEnabled(bool enabled) { mpNode->enabled = enabled; }
void CFoodButton::setExcludeFoodIDForFair(unsigned foodID) { mpNode->excludedFoodID = foodID; }
void CFoodButton::setFairSelected(bool selected) { mpNode->fairSelected = selected; }

void CFoodButton::setup(const CFoodData& food, CookMenuKind kind) {
    mpNode->setup(food, kind);
    mpNode->setCell(this);
    mFood = food;
    mKind = kind;
}

// Hides the badge picture and leaves the saved new flag alone, so a later setup can show it again.
void CFoodButton::dismissNew() {
    if (mpNode->mpNewNode) mpNode->mpNewNode->setVisible(false);
}

// The callback may redraw the grid and remove this tile, so a reference is held until it returns.
// The badge goes first, while the tile is certain to be in place.
void CFoodButton::report(TouchResult result) {
    Ref<CFoodButton> keep(this);
    dismissNew();
    if (touchCallback) touchCallback(result, this);
}

void CFoodButton::onTouched() { report(TouchResultTap); }
void CFoodButton::onLongTouched() { report(TouchResultLongTouch); }
