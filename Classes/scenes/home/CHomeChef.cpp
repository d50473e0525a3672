/*
 * Puts the chefs of the home square where the save data wants them and shows each one standing or
 * at its job. The manager first picks the parent node, the wagon for the shop chef and the
 * character node for the others, and then lets the chef place itself, because both its position
 * and its fans are measured in that parent. Placing a chef ends its old job before the current one
 * is looked up, so it can be repeated whenever the save data changes. The manager needs its two
 * nodes before it can move a chef between them.
 */
#include "Classes/scenes/home/CHomeChef.h"

#include <algorithm>

#include "Classes/character/CCharacter.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "Classes/utility/CRandom.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using namespace engine;

void CHomeChef::setup(const CMainCharacterData& record, Node* markers) {
    mRecord = record;
    mMarkers = markers;
    mChef = CCharacter::createWithID(record.getID(), false);
    if (mChef) {
        mChef->setImageAnchor({0.5f, 0});
        addChild(mChef);
    }
    // With a partner the two stand on either side of the node's origin, the chef at x -36 and the
    // partner at 36, so the node's position stays the middle of the pair.
    if (Savedata()->isChefPartnerEnabled(record.getID())) {
        mPartner = CCharacter::createWithID(record.getPartnerNo(), false);
        if (mPartner) {
            mPartner->setImageAnchor({0.5f, 0});
            mPartner->setPositionX(kPairOffset);
            addChild(mPartner);
        }
        if (mChef) mChef->setPositionX(-kPairOffset);
    }
    mJobPair = CJobCharacterPair::create();
    if (mJobPair) {
        mJobPair->setVisible(false);
        addChild(mJobPair);
    }
    if (auto* marker = markers ? markers->childByTag(int(record.getID())) : nullptr) setPosition(marker->position());
}

void CHomeChef::setupPosition(bool flag) {
    // Standing: a job that has ended leaves no timers, scripts or bubbles behind to catch taps on the square.
    mWorking = false;
    if (mJobPair) {
        mJobPair->reset();
        mJobPair->setVisible(false);
    }
    if (mChef) mChef->setVisible(true);
    if (mPartner) mPartner->setVisible(true);
    // The fans are children of the chef's parent, not of the group, so removing the group alone
    // would leave them on the square; removeFans has to come first.
    if (mFanGirls) {
        mFanGirls->removeFans();
        mFanGirls->removeFromParent();
        mFanGirls = nullptr;
    }
    // The shop chef stands at the origin of its parent and returns before the job lookup, so no
    // job routine starts for it here.
    if (SaveShop()->getChef() == mRecord.getID()) {
        setPosition({0, 0});
        return;
    }
    if (auto* marker = mMarkers ? mMarkers->childByTag(int(mRecord.getID())) : nullptr) setPosition(marker->position());
    // Job 0 means no job. The position is set by now, which matters because the fans are placed
    // around it.
    if (const unsigned job = SaveChef()->getCurrentJob(mRecord.getID())) startJobRoutine(job, flag);
}

void CHomeChef::startJobRoutine(unsigned job, bool) {
    if (!mJobPair) return;
    mWorking = true;
    mJobPair->setup(job);
    mJobPair->stop();
    mJobPair->setVisible(true);
    if (mChef) mChef->setVisible(false);
    if (mPartner) mPartner->setVisible(false);
    mJobPair->startJobRoutine();
    const CJobData record = mJobPair->figure(CJobCharacter::CharacterMain)->getJob();
    if (record.getCategory() == ShopCategory(kFanServiceCategory) && record.getNo() == kFanServiceNo && parent()) {
        mFanGirls = engine::create<CFanGirls>();
        mFanGirls->setup(parent(), position());
        mFanGirls->startAnimation();
        addChild(mFanGirls);
    }
}

void CFanGirls::setup(Node* parent, glm::vec2 position) {
    for (unsigned index = 0; index < 3; ++index) {
        auto* fan = CCharacter::createWithID(kFanIDs[index], false);
        if (!fan) continue;
        fan->setImageAnchor({0.5f, 0});
        fan->stopWalkMotion();
        fan->turn(CCharacter::DirectionUp, true);
        // The offset is added in the parent's coordinates. Around a chef at (300, 200) the fans
        // stand at (224, 140), (300, 124) and (376, 140); their depths -140, -124 and -140 draw
        // the middle one in front, as a lower figure is nearer to the viewer.
        const glm::vec2 at = position + kOffsets[index];
        fan->setPosition(at);
        parent->addChild(fan, -int(at.y));
        mFans.emplace_back(fan);
    }
}

void CFanGirls::startAnimation() {
    // The middle fan only watches.
    for (std::size_t index = 0; index < mFans.size(); index += 2) {
        CCharacter* fan = mFans[index].get();
        // The wait is drawn once, while the action is built, so a fan repeats the same pause for
        // ever and the two jumpers get separate draws.
        fan->runAction(
            repeatForever(sequence(delay(1 + CRandom::makeRandom()), jumpBy(kJumpSeconds, {0, 0}, kJumpHeight, 1),
                                   call([this, fan] { popEffect(fan); }))));
    }
}

void CFanGirls::popEffect(CCharacter* fan) {
    // A draw of 0.65 is below 0.7 and gives no bubble, a draw of 0.8 gives one.
    if (CRandom::makeRandom() < 1 - kBubbleChance) return;
    popBubble(fan);
}

void CFanGirls::popBubble(CCharacter* fan) {
    auto* bubble = Sprite::createWithFrameName(kBubbleFrame);
    if (!bubble) return;
    bubble->setAnchorPoint({0.5f, 0});
    bubble->setPosition({0, kBubbleY});
    bubble->setScale(0);
    fan->addChild(bubble);
    bubble->runAction(
        sequence(backOut(scaleTo(0.3f, kBubbleScale)), delay(0.5f), backIn(scaleTo(0.3f, 0)), removeSelf()));
}

void CFanGirls::removeFans() {
    for (auto& fan : mFans) fan->removeFromParent();
    mFans.clear();
}

void CHomeChef::turn(unsigned direction, bool force) {
    if (mChef) mChef->turn(CCharacter::Direction(direction), force);
    if (mPartner) mPartner->turn(CCharacter::Direction(direction), force);
}

bool CHomeChef::hitTest(glm::vec2 world, float radius) const {
    if (!isVisibleInTree()) return false;
    // The circle is centred 20 above the feet, on the body. A chef under a hidden node has already
    // been turned away, so an invisible wagon chef can't be tapped.
    const glm::vec2 centre = convertToWorldSpace({0, kHitRaise});
    return glm::distance(world, centre) <= radius;
}

void CHomeChefManager::setup(Node* characterNode, Node* carChefNode) {
    mCharacterNode = characterNode;
    mCarChefNode = carChefNode;
}

void CHomeChefManager::add(CHomeChef* chef) {
    // A null chef or a second chef with an ID already held is ignored, which keeps get
    // unambiguous.
    if (chef && !get(chef->getChefID())) mChefs.emplace_back(chef);
}

void CHomeChefManager::remove(CHomeChef* chef) {
    std::erase_if(mChefs, [chef](const Ref<CHomeChef>& held) { return held.get() == chef; });
}

CHomeChef* CHomeChefManager::get(unsigned chefID) const {
    for (const auto& chef : mChefs)
        if (chef->getChefID() == chefID) return chef.get();
    return nullptr;
}

unsigned CHomeChefManager::hitTest(glm::vec2 world, float radius) const {
    const CHomeChef* best = nullptr;
    float bestY = 0;
    for (const auto& chef : mChefs) {
        if (!chef->hitTest(world, radius)) continue;
        const float y = chef->convertToWorldSpace({0, 0}).y;
        // Overlapping figures are settled by their feet: with hits at y 120 and y 80 the one at 80
        // wins, which is also the one drawn in front.
        if (!best || y < bestY) best = chef.get(), bestY = y;
    }
    return best ? best->getChefID() : 0;
}

bool CHomeChefManager::isDoingJob(unsigned chefID) const {
    auto* chef = get(chefID);
    return chef && chef->isDoingJob();
}

void CHomeChefManager::setupPositions(bool flag) {
    for (const auto& chef : mChefs) setupPosition(chef.get(), flag);
}

void CHomeChefManager::setupPosition(unsigned chefID, bool flag) {
    if (auto* chef = get(chefID)) setupPosition(chef, flag);
}

void CHomeChefManager::setupPosition(CHomeChef* chef, bool flag) {
    Node* home = SaveShop()->getChef() == chef->getChefID() ? mCarChefNode : mCharacterNode;
    if (home && chef->parent() != home) {
        // The chef has no parent between the two calls below, so this reference keeps it alive
        // whoever else holds it.
        Ref<CHomeChef> keep(chef);
        chef->removeFromParent(false);
        home->addChild(chef);
        chef->turn(CCharacter::DirectionDown, true);
    }
    chef->setupPosition(flag);
}

void CHomeChefManager::beginUpdate() {
    schedule(
        [this](float) {
            // Depth is the negated y. The loop walks the manager's own list rather than a parent's
            // children, so reordering those children can't disturb it.
            for (const auto& chef : mChefs)
                if (chef->parent()) chef->parent()->reorderChild(chef.get(), -int(chef->y()));
        },
        kOrderKey, kOrderInterval);
}

void CHomeChefManager::endUpdate() { unschedule(kOrderKey); }
