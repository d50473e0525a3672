/*
 * Binds the wagon's nodes by tag and keeps its signs and front animation in step with the saved
 * shop state. setup must come first, and it ends by calling updateParameters, which has to be
 * called again when the chef, skill or stock changes. Nodes the layout lacks stay null and are
 * skipped.
 */
#include "Classes/scenes/home/CShopCar.h"

#include <fmt/format.h>

#include "Classes/cockpit/effect/CPopEffect.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

void CShopCar::setup(Node* carNode) {
    mNode = carNode;
    if (!mNode) return;
    mArrowPoint = mNode->childByTag(kArrowPointTag);
    mFront = mNode->childByTag<Sprite>(kFrontTag);
    mSoldOutSign = mNode->childByTag(kSoldOutSignTag);
    mSkillSign = mNode->childByTag(kSkillSignTag);
    for (auto* sign : {mSoldOutSign, mSkillSign})
        if (sign) sign->setRotation(kSignRotation);
    if (mFront) {
        std::vector<Ref<SpriteFrame>> frames;
        auto& cache = SpriteFrameCache::instance();
        // Frames count up from 0 and the first missing number ends the list, so a gap hides the
        // later ones.
        for (unsigned n = 0; cache.contains(fmt::format("home_car_front_{}.png", n)); ++n)
            frames.emplace_back(cache.frame(fmt::format("home_car_front_{}.png", n)));
        // A repeated setup would otherwise stack a second endless animation on the sprite.
        mFront->stopAllActions();
        if (!frames.empty()) mFront->runAction(repeatForever(animate(frames, kFrameSeconds)));
    }
    updateParameters();
}

void CShopCar::updateParameters() {
    if (!mNode || !mNode->isVisible()) return;
    // Until the story tutorial is finished both signs stay hidden and soldOut keeps its last
    // value.
    if (!Savedata()->isStoryTutorialFinished()) {
        if (mSkillSign) mSkillSign->setVisible(false);
        if (mSoldOutSign) mSoldOutSign->setVisible(false);
        return;
    }
    const unsigned chef = SaveShop()->getChef();
    const bool skill = SaveChef()->isSkillEffecting(chef) || Savedata()->getSkillPointRate(chef) >= 1;
    soldOut = SaveShop()->isSoldOut();
    if (mSkillSign) mSkillSign->setVisible(skill);
    if (mSoldOutSign) mSoldOutSign->setVisible(soldOut);
}

void CShopCar::onSell(unsigned price) {
    if (!mFront || !mNode) return;
    // Both scales are absolute, 4 to 4.4 and back in 0.2 s, so quick sales cannot add up to a
    // larger wagon.
    mFront->runAction(sequence(scaleTo(kSaleSeconds, kSaleScale), scaleTo(kSaleSeconds, kPixelScale)));
    // The coins only jump around the wagon; the money itself is counted by the stall.
    CMoneyPopEffect::splashOn(*mNode, price);
}
