/*
 * Shows the decorations of the home square from the save data. The manager makes one entry for
 * each child of the decoration node, and the child's tag becomes the place number by which later
 * calls find it. An entry must get its root node before its setup, since that is where the sprite
 * it animates is found. Each refresh reads the equipment ID again, so a changed decoration appears
 * at the next updateState.
 */
#include "Classes/scenes/home/CHomeEquipment.h"

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

void CHomeEquipment::setRootNode(Node* node) {
    mRoot = node;
    // The sprite may be absent; the other methods then leave the place without a picture.
    mSprite = node ? node->childByTag<Sprite>(kSpriteTag) : nullptr;
    mEffectPoint = nullptr;
    if (!node) return;
    // A place set up again on a later entering keeps one effect point.
    node->removeChildByTag(kEffectPointTag);
    mEffectPoint = engine::create<Node>();
    mEffectPoint->setCascadeOpacityEnabled(true);
    node->addChild(mEffectPoint, 0, kEffectPointTag);
}

void CHomeEquipment::setup(unsigned place, bool day) {
    if (mSprite) mSprite->setSpriteFrame(kEmptyFrame);
    mPlace = place;
    updateState(day);
}

std::vector<std::string> CHomeEquipment::getAnimationImageNames(const CEquipmentData& decoration, bool day,
                                                                bool special) {
    std::vector<std::string> names;
    auto& cache = SpriteFrameCache::instance();
    for (unsigned frame = 0;; ++frame) {
        std::string name =
            special ? (day ? decoration.getDaySpecialImageName(frame) : decoration.getNightSpecialImageName(frame))
                    : (day ? decoration.getDayImageName(frame) : decoration.getNightImageName(frame));
        // The number of frames is stored nowhere: names are tried from 0 until one is missing.
        // With frames 0, 1 and 2 in the cache the result has three names, and a gap at 1 would end
        // the set after frame 0.
        if (!cache.contains(name)) break;
        names.push_back(std::move(name));
    }
    return names;
}

Ref<Action> CHomeEquipment::createAnimation(const CEquipmentData& decoration, bool day, bool special) {
    std::vector<Ref<SpriteFrame>> frames;
    for (const auto& name : getAnimationImageNames(decoration, day, special))
        frames.emplace_back(SpriteFrameCache::instance().frame(name));
    if (frames.empty()) return nullptr;
    if (special) return animate(frames, kFrameSeconds);
    return repeatForever(sequence(animate(frames, kFrameSeconds), delay(decoration.getAnimationDelay())));
}

void CHomeEquipment::updateState(bool day) {
    // The old shadow goes before anything else, so repeated refreshes never stack shadows and a
    // replaced or emptied place keeps none.
    if (mShadow) mShadow->removeFromParent();
    mShadow = nullptr;
    if (!mSprite) return;
    const unsigned id = SaveTown()->getEquipment(mPlace);
    // The running loop has to stop first, or it would go on changing the frame over the empty
    // picture or the new animation.
    mSprite->stopAllActions();
    if (id == 0) {
        mEquipment = CEquipmentData();
        mSprite->setSpriteFrame(kEmptyFrame);
        return;
    }
    mEquipment = DatabaseEquipment()->getDataWithID(id);
    if (auto loop = createAnimation(mEquipment, day, false)) mSprite->runAction(loop.get());
    if (id == kShadowDecoration && mRoot) {
        auto* shadow = Sprite::createWithFrameName(kShadowFrame);
        if (!shadow) return;
        shadow->setScale(kShadowScale);
        shadow->setAnchorPoint({0.5f, 0});
        // Depth -1 puts the shadow behind the root's children at depth 0.
        mRoot->addChild(shadow, -1);
        mShadow = shadow;
    }
}

void CHomeEquipment::playSpecialAnimation(bool day) {
    const unsigned id = SaveTown()->getEquipment(mPlace);
    if (id == 0 || !mSprite) return;
    mEquipment = DatabaseEquipment()->getDataWithID(id);
    // The special set replaces the endless loop; updateState starts the loop again.
    mSprite->stopAllActions();
    if (auto once = createAnimation(mEquipment, day, true)) mSprite->runAction(once.get());
}

glm::vec2 CHomeEquipment::getEffectPoint() const {
    return mEffectPoint ? mEffectPoint->convertToWorldSpace({0, 0}) : glm::vec2{0, 0};
}

void CHomeEquipmentManager::setup(Node* decorationNode, bool day) {
    mPlaces.clear();
    if (!decorationNode) return;
    for (const auto& child : decorationNode->children()) {
        // The entry is copied into the list. It holds plain pointers, so the copy refers to the
        // same nodes and owns none of them.
        CHomeEquipment place;
        place.setRootNode(child.get());
        place.setup(unsigned(child->tag()), day);
        mPlaces.push_back(place);
    }
}

CHomeEquipment* CHomeEquipmentManager::get(unsigned place) {
    // The pointer returned points into the list and is good only until setup fills the list again.
    for (auto& entry : mPlaces)
        if (entry.getPlace() == place) return &entry;
    return nullptr;
}

void CHomeEquipmentManager::updateEquipmentState(unsigned place, bool day) {
    if (auto* entry = get(place)) entry->updateState(day);
}

void CHomeEquipmentManager::playSpacialAnimation(unsigned place, bool day) {
    if (auto* entry = get(place)) entry->playSpecialAnimation(day);
}
