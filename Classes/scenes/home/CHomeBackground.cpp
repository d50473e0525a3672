/*
 * Assembles the home scenery from a town's record and runs the effects that play on it. The
 * background's setup() fills the far node and the tree node it is given and adds the ground
 * pictures to itself; the scroll methods later shift the far node and the tree by a rate. The tree
 * keeps a holder around its sprite, and growUp() replaces both, so a pointer to the old ones must
 * not be kept. The confetti is separate: a timer drops pieces, their actions move them and
 * update() turns them.
 */
#include "Classes/scenes/home/CHomeBackground.h"

#include <fmt/format.h>

#include <cmath>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CTownData.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CRandom.h"
#include "engine/actions/Actions.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr Color4B kNightTint{3, 0, 76, 153};
constexpr float kScreenHeight = 1136;
constexpr unsigned kGrowSe = 12;
constexpr unsigned kConfettiShapes = 3;
constexpr float kConfettiTop = 50;
constexpr float kConfettiDrift = 400;
constexpr float kConfettiSpinMax = 120;
constexpr float kConfettiSpinSeconds = 0.5f;
constexpr float kConfettiSlowest = 200;
constexpr float kConfettiFastest = 400;
constexpr float kConfettiScaleSpeed = 300;
constexpr float kConfettiScale = 0.6f;
constexpr Color3B kColourful[] = {{255, 80, 80},  {80, 255, 80},  {80, 80, 255},
                                  {255, 255, 80}, {80, 255, 255}, {255, 80, 255}};
constexpr Color3B kGold[] = {{255, 255, 60}, {255, 255, 255}};

// The night's blue veil over a picture, from its origin.
void veil(Node* picture, glm::vec2 size) {
    auto* layer = engine::create<LayerColor>(kNightTint, size.x, size.y);
    picture->addChild(layer);
}

}  // namespace

void CHomeTree::setup(unsigned town, Node* node) {
    mTown = town;
    mNode = node;
    // A sprite already under this tag is adopted and its parent becomes the holder; otherwise both
    // are made here. Later moves and fades work on the holder.
    mSprite = node->childByTag<Sprite>(kSpriteTag);
    if (mSprite) {
        mHolder = mSprite->parent();
    } else {
        mHolder = engine::create<Node>();
        mHolder->setCascadeOpacityEnabled(true);
        node->addChild(mHolder);
        mSprite = Sprite::createWithFile("tree_home_main_1.png");
        if (!mSprite) return;
        // Anchored at the bottom centre, trees of different heights stand on the same spot.
        mSprite->setAnchorPoint({0.5f, 0});
        mHolder->addChild(mSprite, 0, kSpriteTag);
    }
    if (DatabaseTown()->getDataWithID(town).getCategory() == ShopCategoryNone)
        mSprite->setVisible(false);
    else
        mSprite->setTexture(treeImageName(SaveTown()->getFanRank(town)));
    mEffectNode = engine::create<Node>();
    mEffectNode->setCascadeOpacityEnabled(true);
    // The icons hang on the tree node itself, so swapping a holder made above does not take them
    // along.
    mEffectNode->setPosition({0, kEffectHeight});
    node->addChild(mEffectNode);
}

std::string CHomeTree::treeImageName(unsigned rank) const {
    const char* kind = DatabaseTown()->getDataWithID(mTown).getKind() == CTownData::KindVillage ? "sub" : "main";
    // Ranks count from 0 and pictures from 1: rank 2 in a village gives tree_home_sub_3.png.
    return fmt::format("tree_home_{}_{}.png", kind, rank + 1);
}

void CHomeTree::growUp(unsigned fromRank, unsigned toRank, std::function<void()> callback) {
    // With no tree to grow, the callback still runs, at once, so that a caller waiting for it goes
    // on.
    if (!mHolder || !mSprite || !mHolder->parent()) {
        if (callback) callback();
        return;
    }
    // setup() drew the saved rank, which may already be the new one; the old picture goes back
    // first so that the fade shows a change.
    mSprite->setTexture(treeImageName(fromRank));
    Node* old = mHolder;
    auto* holder = engine::create<Node>();
    holder->setCascadeOpacityEnabled(true);
    holder->setPosition(old->position());
    holder->setOpacity(0);
    // The new holder takes the old one's parent, position and order, so the two trees fade across
    // each other in place.
    old->parent()->addChild(holder, old->zOrder());
    auto* grown = Sprite::createWithFile(treeImageName(toRank));
    if (grown) {
        grown->setAnchorPoint({0.5f, 0});
        holder->addChild(grown, 0, kSpriteTag);
        mSprite = grown;
    }
    // From here on setPositionX(), dismiss() and the flash act on the new holder, while the old
    // one fades and removes itself.
    mHolder = holder;
    old->runAction(sequence(fadeOut(kGrowFadeSeconds), removeSelf()));
    holder->runAction(
        sequence(fadeIn(kGrowFadeSeconds), delay(kGrowHoldSeconds), call([callback = std::move(callback)] {
                     if (callback) callback();
                 })));
    PlaySe(kGrowSe);
    // The burst stands at the screen's centre, in the space the tree node is placed in.
    Node* space = mNode && mNode->parent() ? mNode->parent() : holder->parent();
    if (auto* leaves = ParticleSystem::createWithFile(kGrowParticles)) {
        leaves->setAutoRemoveOnFinish(true);
        leaves->setPosition({CHomeBackground::kScreenWidth / 2, kGrowEffectY});
        space->addChild(leaves);
    }
}

void CHomeTree::flashFadeIn(float seconds, std::function<void()> callback) {
    if (!mSprite || !mHolder) return;
    // Drops an earlier flash, so that repeated calls do not pile up and flashFadeOut() finds the
    // current one.
    mHolder->removeChildByTag(kFlashTag);
    auto* shape = Sprite::createWithTexture(mSprite->texture());
    auto* clip = engine::create<ClippingNode>();
    if (!shape || !clip) return;
    shape->setAnchorPoint(mSprite->anchorPoint());
    // The tree's own texture is the stencil: white shows only where its alpha passes the
    // threshold, which gives the flash the tree's outline.
    clip->setStencil(shape);
    clip->setAlphaThreshold(kFlashThreshold);
    clip->setPosition(mSprite->position());
    auto* white =
        engine::create<LayerColor>(Color4B{255, 255, 255, 255}, mSprite->contentSize().x, mSprite->contentSize().y);
    // The layer is drawn from its lower left corner, while the clip's origin is the sprite's
    // anchor. A tree 400 wide with its anchor at 0.5 needs the layer to start at -200.
    white->setPosition({-mSprite->contentSize().x * mSprite->anchorPoint().x, 0});
    white->setOpacity(0);
    clip->addChild(white);
    mHolder->addChild(clip, 1, kFlashTag);
    white->runAction(sequence(fadeIn(seconds), call([callback = std::move(callback)] {
                                  if (callback) callback();
                              })));
}

void CHomeTree::flashFadeOut(float seconds, std::function<void()> callback) {
    Node* clip = mHolder ? mHolder->childByTag(kFlashTag) : nullptr;
    // flashFadeIn() gives the clip a single child, the white layer, so the first child is the one
    // to fade.
    Node* white = clip && clip->childCount() > 0 ? clip->children().front().get() : nullptr;
    if (!white) {
        if (callback) callback();
        return;
    }
    white->runAction(sequence(fadeOut(seconds), call([callback = std::move(callback)] {
                                  if (callback) callback();
                              })));
}

void CHomeTree::setPositionX(float x) {
    if (mHolder) mHolder->setPositionX(x);
}

void CHomeTree::dismiss() {
    if (mHolder) mHolder->setVisible(false);
}

// Charges 1 to 7 give one icon, 8 to 26 two and 27 three. Without the nudge a root of 27 that came
// out just below 3 would be cut to 2. Zero would give one icon too, but updateState() sends it to
// the stop path.
unsigned CHomeTree::iconCount(unsigned charge) {
    // The cube root, nudged so that exact cubes are not lost to rounding.
    return std::max(1u, unsigned(std::cbrt(double(charge)) + 1e-9));
}

void CHomeTree::updateState() {
    const unsigned charge = SaveTown()->getChargedHappy(mTown);
    if (charge > 0)
        startChargedPointEffect(charge);
    else
        stopChargedPointEffect(true);
}

void CHomeTree::startChargedPointEffect(unsigned amount) {
    if (!mEffectNode) return;
    // Cancels a fade begun by stopChargedPointEffect(), whose last step would otherwise clear the
    // new icons; the opacity is reset because that fade may have lowered it.
    mEffectNode->stopAllActions();
    mEffectNode->removeAllChildren();
    mEffectNode->setOpacity(255);
    for (unsigned i = 0, count = iconCount(amount); i < count; ++i) {
        auto* icon = Sprite::createWithFrameName("icon_happy_effect.png");
        if (!icon) return;
        icon->setPosition({CRandom::makeRandomAround(0, kIconSpread), CRandom::makeRandomAround(0, kIconSpread)});
        auto bob = repeatForever(sequence(sineInOut(moveBy(kBobSeconds, {0, kBobHeight})),
                                          sineInOut(moveBy(kBobSeconds, {0, -kBobHeight}))));
        // A random wait of up to one full bob, up and down, keeps the icons out of step.
        icon->runAction(sequence(delay(CRandom::makeRandom() * 2 * kBobSeconds), bob));
        mEffectNode->addChild(icon);
    }
}

void CHomeTree::stopChargedPointEffect(bool fade) {
    // An action running on this node is the fade, so a second stop does not start another. The
    // bobbing runs on the icons and does not count here.
    if (!mEffectNode || mEffectNode->childCount() == 0 || mEffectNode->runningActionCount() > 0) return;
    if (!fade) {
        mEffectNode->removeAllChildren();
        return;
    }
    auto* node = mEffectNode;
    node->runAction(sequence(fadeOut(kFadeSeconds), call([node] { node->removeAllChildren(); })));
}

CHomeBackground* CHomeBackground::create() { return engine::create<CHomeBackground>(); }

void CHomeBackground::setup(unsigned town, Type type, Node* treeNode, Node* farNode) {
    setup(town, Savedata()->isDayTime() ? TimeDay : TimeNight, type, treeNode, farNode);
}

void CHomeBackground::setup(unsigned town, Time time, Type type, Node* treeNode, Node* farNode) {
    auto record = DatabaseTown()->getDataWithID(town);
    const unsigned set = record.getCategory() == ShopCategoryNone ? kWorldTreeSet : unsigned(record.getCategory());
    const bool night = time == TimeNight;

    mFarNode = farNode;
    if (mFarNode) {
        for (unsigned n = 1; n <= kFarPictures; ++n) {
            auto* picture =
                Sprite::createWithFile(fmt::format("home_view_{}_{}_{}.png", set, record.getCategoryNo(), n));
            // A missing picture leaves a gap; the others keep their places, as the position comes
            // from n.
            if (!picture) continue;
            picture->setAnchorPoint({0, 0});
            picture->setPosition({(n - 1) * kScreenWidth, 0});
            mFarNode->addChild(picture);
            if (!night) continue;
            veil(picture, {kScreenWidth, kScreenHeight});
            const auto lit = fmt::format("home_view_{}_{}_{}_light.png", set, record.getCategoryNo(), n);
            if (TextureCache::exists(lit)) {
                // Added after the veil, the lit windows are drawn over it and add their light to
                // the darkened picture instead of being tinted by it.
                if (auto* windows = Sprite::createWithFile(lit)) {
                    windows->setAnchorPoint({0, 0});
                    windows->setBlendMode(BlendMode::Additive);
                    picture->addChild(windows);
                }
            }
        }
        scrollFarNode(kCentreRate);
    }

    if (treeNode) {
        mTree.setup(town, treeNode);
        scrollTreeNode(kCentreRate);
    }

    const unsigned ground =
        record.getKind() == CTownData::KindVillage && record.getCategory() == ShopCategoryWesternSweets ? 1 : set;
    for (unsigned n = 1; n <= kGroundPictures; ++n) {
        // Picture 3 is the one placed at x = 0 below, so this type fills just the middle screen.
        if (type == TypeMiddle && n != 3) continue;
        // The picnic pictures belong to ground 1; on another ground this type loads the usual
        // ones.
        const bool picnic = type == TypePicnic && ground == 1;
        auto name =
            picnic ? fmt::format("home_bg_picnic_1_1_{}.png", n) : fmt::format("home_bg_{}_1_{}.png", ground, n);
        auto* picture = Sprite::createWithFile(name);
        if (!picture) continue;
        picture->setAnchorPoint({0, 0});
        // Picture 3 lands at (3 - 1) - 2 = 0 screen widths and picture 1 at -2, so the row reaches
        // to both sides of the origin.
        picture->setPosition({(float(n) - 1) * kScreenWidth - 2 * kScreenWidth, 0});
        addChild(picture);
        if (night) veil(picture, {kScreenWidth, kScreenHeight - kGroundHeightGap});
    }
}

void CHomeBackground::scrollFarNode(float rate, float seconds) {
    if (!mFarNode) return;
    // A rate of -0.5 puts the node one screen width to the left. Without a positive time it jumps
    // there.
    const glm::vec2 to{rate * 2 * kScreenWidth, mFarNode->y()};
    if (seconds > 0)
        mFarNode->runAction(moveTo(seconds, to));
    else
        mFarNode->setPosition(to);
}

// The tree covers three widths per unit of rate against the far node's two, so it seems nearer. A
// rate of -0.5 gives -1.5 + 2 = 0.5 widths, the middle of the screen.
void CHomeBackground::scrollTreeNode(float rate) { mTree.setPositionX(rate * 3 * kScreenWidth + 2 * kScreenWidth); }

glm::vec2 CHomeBackground::getEffectPoint() const {
    auto* effect = const_cast<CHomeTree&>(mTree).getEffectNode();
    return effect ? effect->convertToWorldSpace({0, 0}) : glm::vec2{0, 0};
}

void CHomeConfettiEffect::play(Kind kind) {
    mKind = kind;
    // The kind is stored before this test, so a second play() recolours the pieces still to come
    // without starting another timer.
    if (isScheduled(kDropKey)) return;
    scheduleUpdate();
    schedule([this](float) { drop(); }, kDropKey, kDropInterval);
}

void CHomeConfettiEffect::update(float dt) {
    // Pieces that have finished falling have removed themselves; their spins go before the loop
    // turns the rest.
    std::erase_if(mSpins, [](const Spin& spin) { return spin.piece->parent() == nullptr; });
    for (auto& spin : mSpins) {
        // The stored angles are for half a second: 60 degrees with a dt of 0.1 turn the piece by
        // 60 * 0.1 / 0.5 = 12.
        const glm::vec2 turn = spin.degrees * (dt / kConfettiSpinSeconds);
        spin.piece->setRotationX(spin.piece->rotationX() + turn.x);
        spin.piece->setRotationY(spin.piece->rotationY() + turn.y);
    }
}

void CHomeConfettiEffect::stop() {
    // Ends the drops but leaves update() scheduled, so pieces in the air keep turning until they
    // are down.
    if (isScheduled(kDropKey)) unschedule(kDropKey);
}

void CHomeConfettiEffect::drop() {
    auto* piece =
        Sprite::createWithFrameName(fmt::format("effect_confetti_{}.png", CRandom::makeRandom(1, kConfettiShapes)));
    if (!piece) return;
    const float width = CHomeBackground::kScreenWidth;
    // Starts anywhere from one width left of the screen to one width right of it, so sideways
    // drift does not leave the edges bare.
    const glm::vec2 start{-width + CRandom::makeRandom() * 3 * width, kScreenHeight + kConfettiTop};
    if (mKind == KindGold)
        piece->setColor(kGold[CRandom::makeRandom(0, 1)]);
    else
        piece->setColor(kColourful[CRandom::makeRandom(0, 5)]);
    const float speed = kConfettiSlowest + CRandom::makeRandom() * (kConfettiFastest - kConfettiSlowest);
    // Faster pieces are larger, as if nearer: a speed of 200 gives a scale of 0.4 and 400 gives
    // 0.8.
    piece->setScale(speed / kConfettiScaleSpeed * kConfettiScale);
    piece->setPosition(start);
    const glm::vec2 end{start.x + (CRandom::makeRandom() * 2 - 1) * kConfettiDrift, -kConfettiTop};
    // Taken from the slanted path's real length, so a piece that drifts far still falls at its
    // chosen speed.
    const float seconds = glm::distance(start, end) / speed;
    // Degrees turned about x and y in each half second.
    mSpins.push_back({piece, {CRandom::makeRandom() * kConfettiSpinMax, CRandom::makeRandom() * kConfettiSpinMax}});
    piece->runAction(sequence(moveTo(seconds, end), removeSelf()));
    // The piece must have its parent before the next update(), which drops the spin of one
    // without.
    addChild(piece);
}
