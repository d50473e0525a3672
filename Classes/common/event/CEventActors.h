#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Classes/database/CCharacterData.h"
#include "engine/scene/Node.h"

class CMovableCharacter;
class CJobCharacter;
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
    static constexpr engine::Color3B kGray{160, 160, 160};

    bool init() override;
    void update(const CCharacterData& character, const std::string& expression, CharacterPosition position);
    void hideCharacters();
    // Greys all three portraits.
    void setCharacterColorGray();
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

// The small walking pixel figures of a script, each made on first use, drawn lower ones in front. Every figure has
// a hidden partner that acts out a chef's job frame by frame in its place when asked to.
class CEventDotCharacter : public engine::Node {
public:
    enum Action : unsigned { ActionPose = 0, ActionJump = 1 };
    enum Emotion : unsigned { EmotionNotice = 0, EmotionFun = 1, EmotionHuff = 2 };
    static constexpr float kReorderInterval = 0.1f;
    static constexpr float kJumpHeight = 20;
    static constexpr float kJumpSeconds = 0.2f;
    static constexpr float kBalloonSeconds = 0.75f;
    static constexpr glm::vec2 kBalloonPoint{24, 88};
    // A figure this close to either side of the screen counts as off it.
    static constexpr float kScreenMargin = 60;
    static constexpr const char* kHeartEffect = "particles/present_heart.xml";

    // One figure: its id, the walking figure and the job figure (a CJobCharacter) that stands in for it.
    struct Unit {
        unsigned id = 0;
        engine::Ref<CMovableCharacter> character;
        engine::Ref<engine::Node> jobCharacter;
    };

    bool init() override;
    ~CEventDotCharacter() override;
    // Puts the figures, those standing and those to come, into `parent` (this layer when null), every position
    // taken from `origin`.
    void setup(unsigned kind, engine::Node* parent, glm::vec2 origin);
    // The unit of that id, made (in the plain or the casual clothes) when there is none yet.
    Unit* getUnitWithCharacterID(unsigned id, bool casual = false);
    CMovableCharacter* getCharacterWithCharacterID(unsigned id);
    CJobCharacter* getJobCharacterWithCharacterID(unsigned id);
    // The figure when it has been made, else null.
    CMovableCharacter* findCharacter(unsigned id) const;
    std::vector<unsigned> getCharacterIDs() const;
    void remove(unsigned id);

    void place(unsigned id, glm::vec2 position, unsigned direction);
    void changeSpeed(unsigned id, float factor);
    void move(unsigned id, glm::vec2 position, unsigned direction, std::function<void()> then);
    void action(unsigned id, Action action, unsigned count, bool keep, std::function<void()> then);
    void emotion(unsigned id, Emotion emotion, std::function<void()> then);

    // The job figure takes the walking figure's place and plays act `action` of the job; `then` runs when the
    // act has played once (at once when the job has no pictures). It goes on looping until stopJobAction.
    void startJobAction(unsigned id, unsigned job, unsigned action, std::function<void()> then);
    // The same, held still on frame `frame` (from 0) of the act.
    void pausedJobAction(unsigned id, unsigned job, unsigned action, unsigned frame);
    // The walking figure comes back in the job figure's place.
    void stopJobAction(unsigned id);
    void showHeartEffect(unsigned id);
    bool isCharacterInScreen(unsigned id) const;
    // Where the figure stands, in the space of the node it stands in; the origin for a figure not yet made.
    glm::vec2 getCharacterPositionWithCharacterID(unsigned id) const;
    // A speech bubble `y` above the figure for `seconds`, or until it is tapped; then `then`.
    void popMessage(unsigned id, const std::string& text, float seconds, float y, std::function<void()> then);

    unsigned getKind() const { return mKind; }
    engine::Node* holder() const;

private:
    // The player's helper and the fairy keep their walking animation while they stand.
    static bool keepsAnimating(unsigned id) { return id == 8 || id == 9; }
    const Unit* findUnit(unsigned id) const;
    static engine::Ref<engine::Node> makeJobCharacter();
    // The figure that is shown for the unit: the job figure while it acts, else the walking one.
    static engine::Node* shownFigure(const Unit& unit);
    // The unit's job figure set up for the job, standing where the walking figure stood, which is hidden.
    static CJobCharacter* standInJob(Unit& unit, unsigned job);
    void finishMove(unsigned id, unsigned direction);
    void reorder();

    std::list<Unit> mUnits;
    engine::WeakRef<engine::Node> mParent;
    glm::vec2 mOrigin{0, 0};
    unsigned mKind = 0;
};

// The crowd of townsfolk that an event can put on its stage: one gathered in front (kind 1) or one waiting for a
// shop to open (kind 2), each with two ways to act.
class CEventMob : public engine::Node {
public:
    enum Kind : unsigned { KindCheering = 1, KindWaiting = 2 };
    static constexpr float kHeartInterval = 1.0f;
    static constexpr const char* kHeartKey = "heart";
    static constexpr const char* kHeartPicture = "effect_heart.png";
    static constexpr float kHeartSeconds = 0.6f;
    static constexpr float kHeartRise = 40;
    static constexpr float kSpinStepSeconds = 0.1f;
    static constexpr float kScatterDistance = 300;
    static constexpr float kScatterSeconds = 1.5f;
    static constexpr float kCallGapSeconds = 0.3f;
    static constexpr float kCallSeconds = 1.5f;
    static constexpr float kGatherSeconds = 1.0f;
    // How far above a member's head its bubble stands.
    static constexpr float kBubbleLift = 4;

    static CEventMob* create() { return engine::create<CEventMob>(); }
    // Places the members of that kind of crowd, replacing any before; another kind places none.
    void setup(unsigned kind);
    // Action 1: hearts (cheering) or calls (waiting); action 2: a scatter to the sides or a walk to the front.
    void action(unsigned action);

    unsigned getKind() const { return mKind; }
    const std::vector<CMovableCharacter*>& getMembers() const { return mMembers; }

private:
    static void popHeart(CMovableCharacter* member);
    static void callOut(CMovableCharacter* member, const std::string& text);

    unsigned mKind = 0;
    std::vector<CMovableCharacter*> mMembers;
};

// The named props of a script (the legendary fruit and its halves, the little bird, the kitchen car).
class CEventSprite : public engine::Node {
public:
    enum MoveKind : unsigned { MoveLinear = 0, MoveIn = 1, MoveOut = 2, MoveInOut = 3, MoveJump = 4 };
    static constexpr int kKitchenCarTag = 100;
    // Units a second of each kind of move; a jump takes a fixed time instead.
    static constexpr float kLinearSpeed = 100;
    static constexpr float kEasedSpeed = 300;
    static constexpr float kInOutSpeed = 200;
    static constexpr float kJumpSeconds = 0.5f;

    engine::Sprite* getSpriteWithName(const std::string& name);
    // A place of (0, 0) keeps the prop where it is and changes only its scale.
    void place(const std::string& name, glm::vec2 position, float scale);
    void move(const std::string& name, glm::vec2 target, MoveKind kind, std::function<void()> then);
    // How long a move of that kind from `from` to `to` takes.
    static float moveSeconds(MoveKind kind, glm::vec2 from, glm::vec2 to);

private:
    // The prop of that name, made and placed on the stage the first time it is asked for.
    engine::Sprite* getUnitWithName(const std::string& name);

    std::map<std::string, engine::Sprite*> mUnits;
};

// The slideshow of an epilogue: the character's still pictures side by side over a backdrop, scrolled one screen
// width a step. The last still found is not a page: the script shows it afterwards as a background of its own.
class CEpilogueBackground : public engine::Node {
public:
    enum State : unsigned { StateMoving = 1, StateIdle = 2 };
    static constexpr int kTag = 103;
    static constexpr float kStepSeconds = 10.0f;
    static constexpr float kWaitInterval = 0.5f;
    static constexpr unsigned kFirstPicture = 2;
    static constexpr const char* kBackdrop = "eventstill_bg.png";
    static constexpr const char* kPageEdge = "eventstill_edge.png";
    static constexpr const char* kWaitKey = "wait";

    static CEpilogueBackground* create() { return engine::create<CEpilogueBackground>(); }
    // For the character of that id, with the still pictures there are.
    void setup(unsigned characterId);
    // `exists` answers whether a picture file is there; the pictures from number 2 up make the pages.
    void setup(const CCharacterData& character, const std::function<bool(const std::string&)>& exists);
    void nextFrame();
    // `then` once no step is moving: at once when none is, else at the first test every 0.5 s that finds so.
    void waitForMoving(std::function<void()> then);
    unsigned getPageCount() const { return mPageCount; }
    unsigned getCurrentPage() const { return mCurrentPage; }
    State getState() const { return mState; }
    const std::vector<std::string>& getPageNames() const { return mPageNames; }
    const CCharacterData& getCharacter() const { return mCharacter; }
    engine::Node* getStrip() const { return mStrip; }

private:
    // Runs `then` and stops testing once the slideshow stands still.
    void testWait();

    CCharacterData mCharacter;
    engine::Node* mStrip = nullptr;
    engine::Sprite* mEdge = nullptr;  // the first page's leading shadow
    std::vector<std::string> mPageNames;
    unsigned mCurrentPage = 0;
    unsigned mPageCount = 0;
    State mState = StateIdle;
    std::function<void()> mWaiting;
};
