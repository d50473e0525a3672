#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/database/CCharacterData.h"
#include "engine/scene/Node.h"

class CMovableCharacter;
namespace engine {
class Sprite;
}

// The large standing portraits of the speakers: at most one on the right, one on the left and one in the centre.
// A portrait slides in from its side when its character comes on and changes in place while it stays.
class CEventCharacterPicture : public engine::Node {
public:
    enum CharacterPosition : unsigned { PositionNone = 0, PositionRight = 1, PositionLeft = 2, PositionCentre = 3 };
    static constexpr unsigned kUnits = 3;
    static constexpr float kSideOffset = 180;
    static constexpr float kOffScreen = 300;
    static constexpr float kBaseline = -30;
    static constexpr float kSlideSeconds = 0.2f;

    bool init() override;
    void update(const CCharacterData& character, const std::string& expression, CharacterPosition position);
    void hideCharacters();
    void setAttachment(unsigned characterId, unsigned number) { mAttachments[characterId] = number; }
    int findCharacterIndexWithID(unsigned id) const;
    int findCharacterIndexWithPosition(unsigned position) const;
    glm::vec2 getHiddenPoint(unsigned unit) const;
    engine::Sprite* getSprite(unsigned unit) const { return mUnits[unit].sprite; }
    unsigned getCharacterID(unsigned unit) const { return mUnits[unit].id; }

private:
    struct Unit {
        unsigned id = 0;
        unsigned position = PositionNone;
        engine::Sprite* sprite = nullptr;
    };
    void free(Unit& unit);
    static float xOf(unsigned position);

    Unit mUnits[kUnits];
    std::map<unsigned, unsigned> mLastSide;
    std::map<unsigned, unsigned> mAttachments;
};

// The small walking pixel figures of a script, each made on first use, drawn lower ones in front.
class CEventDotCharacter : public engine::Node {
public:
    enum Action : unsigned { ActionPose = 0, ActionJump = 1 };
    enum Emotion : unsigned { EmotionNotice = 0, EmotionFun = 1, EmotionHuff = 2 };
    static constexpr float kReorderInterval = 0.1f;
    static constexpr float kJumpHeight = 20;
    static constexpr float kJumpSeconds = 0.2f;
    static constexpr float kBalloonSeconds = 0.75f;
    static constexpr glm::vec2 kBalloonPoint{24, 88};

    bool init() override;
    CMovableCharacter* getCharacterWithCharacterID(unsigned id);
    // The figure when it has been made, else null.
    CMovableCharacter* findCharacter(unsigned id) const;
    void place(unsigned id, glm::vec2 position, unsigned direction);
    void changeSpeed(unsigned id, float factor);
    void move(unsigned id, glm::vec2 position, unsigned direction, std::function<void()> then);
    void action(unsigned id, Action action, unsigned count, bool keep, std::function<void()> then);
    void emotion(unsigned id, Emotion emotion, std::function<void()> then);

private:
    // The player's helper and the fairy keep their walking animation while they stand.
    static bool keepsAnimating(unsigned id) { return id == 8 || id == 9; }
    void finishMove(unsigned id, unsigned direction);
    void reorder();

    std::vector<std::pair<unsigned, CMovableCharacter*>> mUnits;
};

// The named props of a script (the legendary fruit and its halves, the little bird, the kitchen car).
class CEventSprite : public engine::Node {
public:
    enum MoveKind : unsigned { MoveLinear = 0, MoveIn = 1, MoveOut = 2, MoveInOut = 3, MoveJump = 4 };
    static constexpr int kKitchenCarTag = 100;
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kJumpHeight = 60;

    engine::Sprite* getSpriteWithName(const std::string& name);
    // A place of (0, 0) keeps the prop where it is and changes only its scale.
    void place(const std::string& name, glm::vec2 position, float scale);
    void move(const std::string& name, glm::vec2 target, MoveKind kind, std::function<void()> then);

private:
    // The prop of that name, made and placed on the stage the first time it is asked for.
    engine::Sprite* getUnitWithName(const std::string& name);

    std::map<std::string, engine::Sprite*> mUnits;
};

// The slideshow of an epilogue: the character's still pictures side by side, scrolled one screen width a step.
class CEpilogueBackground : public engine::Node {
public:
    enum State : unsigned { StateMoving = 1, StateIdle = 2 };
    static constexpr int kTag = 103;
    static constexpr float kStepSeconds = 2.0f;
    static constexpr unsigned kFirstPicture = 2;
    static constexpr unsigned kLastPicture = 9;

    // `exists` answers whether a picture file is there; the pictures from number 2 up make the pages.
    void setup(const CCharacterData& character, const std::function<bool(const std::string&)>& exists);
    void nextFrame();
    void waitForMoving(std::function<void()> then);
    unsigned getPageCount() const { return mPageCount; }
    unsigned getCurrentPage() const { return mCurrentPage; }
    State getState() const { return mState; }

private:
    engine::Node* mStrip = nullptr;
    std::vector<std::string> mPageNames;
    unsigned mCurrentPage = 0;
    unsigned mPageCount = 0;
    State mState = StateIdle;
};
