#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "Classes/database/CEquipmentData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine

// One decoration place of the home square: shows what the save data holds for the place as a looping frame
// animation, by day or by night, and the empty-place picture when nothing stands there.
class CHomeEquipment {
public:
    static constexpr int kSpriteTag = 2;
    static constexpr int kEffectPointTag = 3;
    static constexpr unsigned kShadowDecoration = 56;
    static constexpr float kShadowScale = 3;
    static constexpr float kFrameSeconds = 0.2f;
    static constexpr const char* kEmptyFrame = "dec_z_a_0_0.png";
    static constexpr const char* kShadowFrame = "dec_h_3_0_shadow.png";

    virtual ~CHomeEquipment() = default;

    virtual void setRootNode(engine::Node* node);
    virtual void setup(unsigned place, bool day);
    virtual void updateState(bool day);
    virtual void playSpecialAnimation(bool day);

    glm::vec2 getEffectPoint() const;
    unsigned getPlace() const { return mPlace; }
    engine::Sprite* getSprite() const { return mSprite; }
    engine::Node* getShadow() const { return mShadow; }
    const CEquipmentData& getEquipment() const { return mEquipment; }

    // The frames of one picture set, for as long as the frame cache holds the next one.
    static std::vector<std::string> getAnimationImageNames(const CEquipmentData& decoration, bool day, bool special);
    // The normal set loops for ever with the decoration's pause after each pass; the special set plays once and
    // stays on its last frame. None when the set has no frames.
    static engine::Ref<engine::Action> createAnimation(const CEquipmentData& decoration, bool day, bool special);

private:
    engine::Node* mRoot = nullptr;
    engine::Node* mShadow = nullptr;
    engine::Sprite* mSprite = nullptr;
    engine::Node* mEffectPoint = nullptr;
    unsigned mPlace = 0;
    CEquipmentData mEquipment;
};

// The six decoration places, one for each child of the layout's decoration node, in child order.
class CHomeEquipmentManager {
public:
    void setup(engine::Node* decorationNode, bool day);
    void updateEquipmentState(unsigned place, bool day);
    void playSpacialAnimation(unsigned place, bool day);
    CHomeEquipment* get(unsigned place);
    const std::vector<CHomeEquipment>& places() const { return mPlaces; }

private:
    std::vector<CHomeEquipment> mPlaces;
};
