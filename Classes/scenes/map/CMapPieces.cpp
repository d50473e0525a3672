/*
 * Draws the pieces that stand or move on the world map: base icons, hopping creatures, the pop-up
 * of a chosen base and the route arrow. An icon hangs its parts on one inner node under the root
 * it is given, so the root must be set before anything else has an effect. Its setup reads the
 * base from the database and the fan rank from the save data. The pop-up builds a new panel for
 * each base shown, while the arrow first opens through an action and then grows in per-frame
 * updates.
 */
#include "Classes/scenes/map/CMapPieces.h"

#include <fmt/format.h>

#include <cmath>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CTownInformationCell.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr const char* kNameFont = "AokaneStd-EB.otf";
constexpr float kNameSize = 20;
constexpr float kNameOutline = 3;
constexpr float kNameDrop = -80;
constexpr float kPieceScale = 4;
constexpr unsigned kSquareChipArea = 7;
constexpr float kNewRise = 24;
constexpr float kNewScale = 1.5f;
constexpr float kNewPulseScale = 1.75f;
constexpr float kNewWait = 0.4f;
constexpr float kNewPulseSeconds = 0.2f;
constexpr float kPopSeconds = 0.3f;
constexpr float kPopWait = 0.5f;
constexpr float kLuckyWayPoint = 0.7f;
constexpr float kCreatureScale = 2;
constexpr float kCreatureFrameSeconds = 0.4f;
constexpr float kJumpWait = 3;
constexpr float kJumpWaitSpread = 5;
constexpr float kJumpHeight = 30;
constexpr float kJumpSeconds = 0.2f;
constexpr float kPopUpDrop = 390;
constexpr float kPopUpSeconds = 0.2f;
constexpr float kArrowGrowDelay = 0.2f;
// The shaft's straight run, between the head (52 wide) and the tail (12), stretches.
const Rect kArrowCentre{52, 18, 16, 20};
constexpr float kArrowOpenSeconds = 0.5f;
// Equals the opening time plus the delay before growth (0.5 + 0.2), so the three values have to
// change together.
constexpr float kArrowGrowShortening = 0.7f;

// Falls back to an empty sprite where none can be made for the name, so callers can scale and add
// the result without testing it.
Sprite* framedSprite(const std::string& name) {
    auto* sprite = Sprite::createWithFrameName(name);
    return sprite ? sprite : create<Sprite>();
}
}  // namespace

// ---- town icon

void CMapTownIcon::setRootNode(Node* root) {
    mRoot = root;
    if (!root) return;
    mInner = create<Node>();
    // The middle of the root becomes the origin for all parts: the name at -80 hangs below it, the
    // new-mark at 24 sits above.
    mInner->setPosition(root->contentSize() / 2.0f);
    mInner->setCascadeOpacityEnabled(true);
    mName = create<Label>("", kNameFont, kNameSize);
    if (mName) {
        mName->setColor({0x5A, 0x34, 0x26});
        mName->enableOutline({255, 255, 255, 255}, kNameOutline);
        mName->setPosition(0, kNameDrop);
        mInner->addChild(mName, 1);
    }
    root->addChild(mInner);
}

void CMapTownIcon::setup(unsigned town) {
    if (!mInner) return;
    const CTownData data = DatabaseTown()->getDataWithID(town);
    // The two sprites are made on the first setup only. Later calls just swap their frames, so
    // refreshing an icon adds no second pair.
    if (!mChip) {
        mTree = framedSprite("tree_mapchip_main_1.png");
        mChip = framedSprite("mapchip_1_1.png");
        mTree->setScale(kPieceScale);
        mChip->setScale(kPieceScale);
        mInner->addChild(mTree);
        mInner->addChild(mChip);
    }
    // A base without a shop category takes its chip from area 7, for example "mapchip_7_2.png" for
    // category number 2, and has no tree.
    const bool shop = data.getCategory() != ShopCategoryNone;
    mChip->setSpriteFrame(
        fmt::format("mapchip_{}_{}.png", shop ? unsigned(data.getCategory()) : kSquareChipArea, data.getCategoryNo()));
    mTree->setVisible(shop);
    if (shop) {
        // Tree pictures are numbered one above the rank: rank 0 uses stage 1, rank 2 uses stage 3.
        const unsigned stage = SaveTown()->getFanRank(town) + 1;
        const bool main = data.getKind() == CTownData::KindTown;
        mTree->setSpriteFrame((main ? "tree_mapchip_main_" : "tree_mapchip_sub_") + std::to_string(stage) + ".png");
        // With the chip at the default order 0, the tree of a main town stands in front of it and
        // any other tree behind it.
        mInner->reorderChild(mTree, main ? 1 : -1);
    }
    if (mName) mName->setString(data.getPlainName());
    mTown = town;
}

void CMapTownIcon::setupNew() {
    if (!mInner) return;
    // A repeated call replaces the mark, so two pulsing sprites never lie on each other.
    if (mNew) mNew->removeFromParent();
    mNew = Sprite::createWithFrameName("icon_new.png");
    if (!mNew) return;
    mNew->setPosition(0, kNewRise);
    mNew->setScale(kNewScale);
    mInner->addChild(mNew, 2);
    mNew->runAction(repeatForever(
        sequence(delay(kNewWait), scaleTo(kNewPulseSeconds, kNewPulseScale), scaleTo(kNewPulseSeconds, kNewScale))));
}

// Without an inner node `done` runs at once, so a caller that waits for it still goes on.
// Otherwise it runs after 0.3 s of growth and 0.5 s of rest.
void CMapTownIcon::show(std::function<void()> done) {
    if (!mInner) {
        if (done) done();
        return;
    }
    mInner->setVisible(true);
    mInner->setScale(0);
    mInner->runAction(sequence(backOut(scaleTo(kPopSeconds, 1.0f)), delay(kPopWait), call(std::move(done))));
    if (auto* sparkle = ParticleSystem::createWithFile("particles/town_pop.xml")) {
        sparkle->setAutoRemoveOnFinish(true);
        mInner->addChild(sparkle, 3);
    }
    PlaySe(CVendraSound::SeKira);
}

void CMapTownIcon::setVisible(bool visible) {
    if (mInner) mInner->setVisible(visible);
}

// ---- creatures

Ref<Action> CMapPomchi::createAnimation(unsigned species) {
    std::vector<Ref<SpriteFrame>> frames;
    for (unsigned step = 0; step < 2; ++step)
        if (auto* frame = SpriteFrameCache::instance().frame(fmt::format("pomchi_{}_3_{}.png", species, step)))
            frames.emplace_back(frame);
    return repeatForever(animate(std::move(frames), kCreatureFrameSeconds));
}

void CMapPomchi::setup(Node* groups, Node* creatures) {
    mCount = 0;
    if (!groups || !creatures) return;
    for (unsigned group = 1; group <= kGroups; ++group) {
        Node* points = groups->childByTag(int(group));
        if (!points) continue;
        // Hides only the way-point markers; the creatures stay in sight because they are added to
        // another node.
        points->setVisible(false);
        unsigned placed = 0;
        for (const auto& point : points->children()) {
            if (placed == kPerGroup) break;
            // A draw below 0.7 passes the point over, so a group can end with fewer than three
            // creatures, or none, even when it has many points.
            if (CRandom::makeRandom() < kLuckyWayPoint) continue;
            auto* creature = Sprite::createWithFrameName("pomchi_1_3_0.png");
            if (!creature) continue;
            // Adding the group's position turns the point's place into the coordinates of
            // `groups`, so `creatures` has to share that origin and scale.
            creature->setPosition(points->position() + point->position());
            creature->setScale(kCreatureScale);
            // Each group has its own range of species: group 2 adds 3 to the draw, so a draw of 1
            // gives species 4.
            creature->runAction(createAnimation(kPerGroup * (group - 1) + CRandom::makeRandom(1, kPerGroup)));
            // Drawn once per creature and kept for all its jumps, which puts the creatures out of
            // step with each other.
            const float wait = kJumpWait + kJumpWaitSpread * CRandom::makeRandom();
            creature->runAction(repeatForever(sequence(delay(wait), jumpBy(kJumpSeconds, {0, 0}, kJumpHeight, 1))));
            creatures->addChild(creature);
            ++placed;
            ++mCount;
        }
    }
}

// ---- pop-up

bool CMapTownInformation::init() {
    if (!Node::init()) return false;
    setPosition(ScreenWidthHalf(), ScreenHeight() - kPopUpDrop);
    setVisible(false);
    return true;
}

void CMapTownInformation::show(unsigned town) {
    if (mPanel) mPanel->removeFromParent();
    const CTownData data = DatabaseTown()->getDataWithID(town);
    mPanel = CWorldInformationCellBase::createFor(data);
    if (mPanel) {
        addChild(mPanel);
        mPanel->setup(data, CWorldInformationCellBase::TownInfoTypeMap);
    }
    // A second tap may come while the last pop-in still runs; its action must end first or two
    // actions would set the scale at once.
    stopAllActions();
    setVisible(true);
    setScale(0);
    runAction(backOut(scaleTo(kPopUpSeconds, 1.0f)));
    if (mGoButton) {
        mGoButton->stopAllActions();
        mGoButton->setPositionY(data.getCategory() == ShopCategoryNone ? kGoHeightSquare : kGoHeight);
        mGoButton->setVisible(true);
        mGoButton->setScale(0);
        mGoButton->runAction(backOut(scaleTo(kPopUpSeconds, 1.0f)));
    }
    mTown = town;
}

// ---- route arrow

void CMapMoveArrow::setup(glm::vec2 from, glm::vec2 to) {
    mArrow = create<Scale9Sprite>();
    // If the picture cannot be loaded, an empty sprite takes its place, so the lines below need no
    // null test.
    if (mArrow && !mArrow->initWithFile("map_arrow.png", kArrowCentre)) mArrow = nullptr;
    if (!mArrow) mArrow = create<Scale9Sprite>();
    mArrow->setAnchorPoint({1, 0.5f});
    // The head is at the picture's left end and the anchor at its right, so the tail stays on
    // `from`. For a target straight to the right the angle is 0 and the rotation 180, which turns
    // the head to the right.
    mArrow->setRotation(180 - glm::degrees(std::atan2(to.y - from.y, to.x - from.x)));
    mArrow->setContentSize(kStartSize);
    // Only the length beyond the 80 of the start size has to grow: bases 500 apart leave 420.
    // Bases closer than 80 leave 0 and the arrow keeps its start size.
    mLength = std::max(glm::length(to - from) - kStartSize.x, 0.0f);
    setPosition(from);
    addChild(mArrow);
}

void CMapMoveArrow::show(float seconds) {
    // Growth ends when `seconds` have passed since this call: for 3 s it starts at 0.7 s and lasts
    // 2.3 s.
    mGrowSeconds = seconds - kArrowGrowShortening;
    mElapsed = 0;
    if (!mArrow) return;
    mArrow->setScale(0, 1);
    mArrow->runAction(backOut(scaleTo(kArrowOpenSeconds, 1.0f)));
    runAction(sequence(delay(kArrowOpenSeconds + kArrowGrowDelay), call([this] { scheduleUpdate(); })));
}

void CMapMoveArrow::update(float dt) {
    mElapsed += dt;
    if (mElapsed >= mGrowSeconds) {
        // Capping the time makes the last step land on the full length exactly, however long the
        // frame was.
        mElapsed = mGrowSeconds;
        unscheduleUpdate();
    }
    // A growing time of zero or less would break the division; the arrow then keeps its start
    // size.
    if (mArrow && mGrowSeconds > 0)
        mArrow->setContentSize({mElapsed / mGrowSeconds * mLength + kStartSize.x, kStartSize.y});
}
