#include "Classes/scenes/home/CHomeBackground.h"

#include <fmt/format.h>

#include <cmath>

#include "Classes/database/CDatabase.h"
#include "Classes/database/CTownData.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CRandom.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr Color4B kNightTint{3, 0, 76, 153};
constexpr float kScreenHeight = 1136;

// The night's blue veil over a picture, from its origin.
void veil(Node* picture, glm::vec2 size) {
    auto* layer = engine::create<LayerColor>(kNightTint, size.x, size.y);
    picture->addChild(layer);
}

}  // namespace

void CHomeTree::setup(unsigned town, Node* node) {
    mTown = town;
    mSprite = node->childByTag<Sprite>(kSpriteTag);
    if (mSprite) {
        mHolder = mSprite->parent();
    } else {
        mHolder = engine::create<Node>();
        mHolder->setCascadeOpacityEnabled(true);
        node->addChild(mHolder);
        mSprite = Sprite::createWithFile("tree_home_main_1.png");
        if (!mSprite) return;
        mSprite->setAnchorPoint({0.5f, 0});
        mHolder->addChild(mSprite, 0, kSpriteTag);
    }
    auto record = DatabaseTown()->getDataWithID(town);
    const unsigned rank = SaveTown()->getFanRank(town) + 1;
    if (record.getCategory() == ShopCategoryNone) {
        mSprite->setVisible(false);
    } else {
        const char* kind = record.getKind() == CTownData::KindVillage ? "sub" : "main";
        mSprite->setTexture(fmt::format("tree_home_{}_{}.png", kind, rank));
    }
    mEffectNode = engine::create<Node>();
    mEffectNode->setCascadeOpacityEnabled(true);
    mEffectNode->setPosition({0, kEffectHeight});
    node->addChild(mEffectNode);
}

void CHomeTree::setPositionX(float x) {
    if (mHolder) mHolder->setPositionX(x);
}

void CHomeTree::dismiss() {
    if (mHolder) mHolder->setVisible(false);
}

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
    mEffectNode->stopAllActions();
    mEffectNode->removeAllChildren();
    mEffectNode->setOpacity(255);
    for (unsigned i = 0, count = iconCount(amount); i < count; ++i) {
        auto* icon = Sprite::createWithFrameName("icon_happy_effect.png");
        if (!icon) return;
        icon->setPosition({CRandom::makeRandomAround(0, kIconSpread), CRandom::makeRandomAround(0, kIconSpread)});
        auto bob = repeatForever(sequence(sineInOut(moveBy(kBobSeconds, {0, kBobHeight})),
                                          sineInOut(moveBy(kBobSeconds, {0, -kBobHeight}))));
        icon->runAction(sequence(delay(CRandom::makeRandom() * 2 * kBobSeconds), bob));
        mEffectNode->addChild(icon);
    }
}

void CHomeTree::stopChargedPointEffect(bool fade) {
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
            if (!picture) continue;
            picture->setAnchorPoint({0, 0});
            picture->setPosition({(n - 1) * kScreenWidth, 0});
            mFarNode->addChild(picture);
            if (!night) continue;
            veil(picture, {kScreenWidth, kScreenHeight});
            const auto lit = fmt::format("home_view_{}_{}_{}_light.png", set, record.getCategoryNo(), n);
            if (TextureCache::exists(lit)) {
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
        if (type == TypeMiddle && n != 3) continue;
        const bool picnic = type == TypePicnic && ground == 1;
        auto name =
            picnic ? fmt::format("home_bg_picnic_1_1_{}.png", n) : fmt::format("home_bg_{}_1_{}.png", ground, n);
        auto* picture = Sprite::createWithFile(name);
        if (!picture) continue;
        picture->setAnchorPoint({0, 0});
        picture->setPosition({(float(n) - 1) * kScreenWidth - 2 * kScreenWidth, 0});
        addChild(picture);
        if (night) veil(picture, {kScreenWidth, kScreenHeight - kGroundHeightGap});
    }
}

void CHomeBackground::scrollFarNode(float rate, float seconds) {
    if (!mFarNode) return;
    const glm::vec2 to{rate * 2 * kScreenWidth, mFarNode->y()};
    if (seconds > 0)
        mFarNode->runAction(moveTo(seconds, to));
    else
        mFarNode->setPosition(to);
}

void CHomeBackground::scrollTreeNode(float rate) { mTree.setPositionX(rate * 3 * kScreenWidth + 2 * kScreenWidth); }

glm::vec2 CHomeBackground::getEffectPoint() const {
    auto* effect = const_cast<CHomeTree&>(mTree).getEffectNode();
    return effect ? effect->convertToWorldSpace({0, 0}) : glm::vec2{0, 0};
}
