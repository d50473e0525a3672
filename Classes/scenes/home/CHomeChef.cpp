#include "Classes/scenes/home/CHomeChef.h"

#include <algorithm>

#include "Classes/character/CCharacter.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataUtility.h"

using namespace engine;

void CHomeChef::setup(const CMainCharacterData& record, Node* markers) {
    mRecord = record;
    mMarkers = markers;
    mChef = CCharacter::createWithID(record.getID(), false);
    if (mChef) {
        mChef->setImageAnchor({0.5f, 0});
        addChild(mChef);
    }
    if (Savedata()->isChefPartnerEnabled(record.getID())) {
        mPartner = CCharacter::createWithID(record.getPartnerNo(), false);
        if (mPartner) {
            mPartner->setImageAnchor({0.5f, 0});
            mPartner->setPositionX(kPairOffset);
            addChild(mPartner);
        }
        if (mChef) mChef->setPositionX(-kPairOffset);
    }
    if (auto* marker = markers ? markers->childByTag(int(record.getID())) : nullptr) setPosition(marker->position());
}

void CHomeChef::setupPosition(bool) {
    mWorking = false;
    if (mChef) mChef->setVisible(true);
    if (mPartner) mPartner->setVisible(true);
    if (SaveShop()->getChef() == mRecord.getID()) {
        setPosition({0, 0});
        return;
    }
    if (auto* marker = mMarkers ? mMarkers->childByTag(int(mRecord.getID())) : nullptr) setPosition(marker->position());
    mWorking = SaveChef()->getCurrentJob(mRecord.getID()) != 0;
}

void CHomeChef::turn(unsigned direction, bool force) {
    if (mChef) mChef->turn(CCharacter::Direction(direction), force);
    if (mPartner) mPartner->turn(CCharacter::Direction(direction), force);
}

bool CHomeChef::hitTest(glm::vec2 world, float radius) const {
    if (!isVisibleInTree()) return false;
    const glm::vec2 centre = convertToWorldSpace({0, kHitRaise});
    return glm::distance(world, centre) <= radius;
}

void CHomeChefManager::setup(Node* characterNode, Node* carChefNode) {
    mCharacterNode = characterNode;
    mCarChefNode = carChefNode;
}

void CHomeChefManager::add(CHomeChef* chef) {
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
            for (const auto& chef : mChefs)
                if (chef->parent()) chef->parent()->reorderChild(chef.get(), -int(chef->y()));
        },
        kOrderKey, kOrderInterval);
}

void CHomeChefManager::endUpdate() { unschedule(kOrderKey); }
