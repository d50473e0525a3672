#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

// The sprite frames of one character, looked up in the frame cache by the character's id: the walk frames of the
// four directions and the one-shot actions that follow them.
class CCharacterAnimationFrameUnit : public engine::Object {
public:
    using Frames = std::vector<engine::Ref<engine::SpriteFrame>>;
    static constexpr unsigned kWalkFrames = 3;
    static constexpr unsigned kMostActionFrames = 10;

    bool init(unsigned id, bool cloth);
    // "chara_ID_INDEX_FRAME.png", or "chara_ID_cloth_INDEX_FRAME.png" for the plain clothes.
    static std::string frameName(unsigned id, bool cloth, unsigned index, unsigned frame);

    Frames upFrames, rightFrames, leftFrames, downFrames;
    std::vector<Frames> actionFrames;
};

// A walking pixel figure: drawn four times enlarged over a soft shadow, it walks on the spot in the direction it
// faces, plays one-shot actions and may carry a bobbing item.
class CCharacter : public engine::Node {
public:
    enum Direction : unsigned {
        DirectionNone = 0,
        DirectionUp = 1,
        DirectionRight = 2,
        DirectionLeft = 3,
        DirectionDown = 4
    };
    enum AttachmentKind : unsigned { AttachmentNone = 0, AttachmentCentre = 1, AttachmentHigh = 2 };
    // The walk cycle and action animations run on the sprite under this tag.
    static constexpr int kMotionTag = 101;
    static constexpr float kPixelScale = 4.0f;

    static CCharacter* createWithID(unsigned id, bool cloth);
    virtual bool initWithID(unsigned id, bool cloth);

    void turn(Direction direction, bool force);
    void stopWalkMotion();
    // Plays action `number` `times` times (0: for ever), then the callback, or without one the walk again.
    void action(unsigned number, unsigned times, float speed, std::function<void()> callback);
    void setImageAnchor(glm::vec2 anchor);
    float getScaledHeight() const;
    void setAttachment(AttachmentKind kind, const std::string& frameName);

    engine::Sprite* getSprite() const { return mSprite; }
    engine::Sprite* getShadow() const { return mShadow; }
    Direction getDirection() const { return mDirection; }
    const CCharacterAnimationFrameUnit& frames() const { return *mFrameUnit; }

    // Divides the frame times of the walk cycle.
    float animationSpeed = 1.0f;

private:
    const CCharacterAnimationFrameUnit::Frames& walkFrames(Direction direction) const;
    void startBobbing();

    engine::Sprite* mSprite = nullptr;
    engine::Sprite* mShadow = nullptr;
    engine::Sprite* mAttachment = nullptr;
    engine::Ref<CCharacterAnimationFrameUnit> mFrameUnit;
    Direction mDirection = DirectionNone;
    AttachmentKind mAttachmentKind = AttachmentNone;
};

// A figure that walks to a point at a set speed.
class CMovableCharacter : public CCharacter {
public:
    static constexpr int kMoveTag = 100;
    static constexpr float kUnitsPerSecond = 250.0f;

    static CMovableCharacter* createWithID(unsigned id, bool cloth);
    void moveTo(glm::vec2 point, std::function<void()> callback);

    // A multiple of 250 units a second.
    float moveSpeed = 1.0f;
    // Restart the walk cycle at every move, even in the same direction.
    bool forceTurn = true;
};
