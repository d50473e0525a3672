#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "Classes/database/CCharacterData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class CCharacter;
class CJobCharacterPair;

// Three fans cheering around the chef whose job is the fan service: two of them jump now and then and sometimes a
// heart bubble pops over them.
class CFanGirls : public engine::Node {
public:
    static constexpr unsigned kFanIDs[3] = {114, 115, 116};
    static constexpr glm::vec2 kOffsets[3] = {{-76, -60}, {0, -76}, {76, -60}};
    static constexpr float kJumpHeight = 20;
    static constexpr float kJumpSeconds = 0.2f;
    static constexpr float kBubbleChance = 0.3f;
    static constexpr float kBubbleScale = 3;
    static constexpr float kBubbleY = 70;
    static constexpr const char* kBubbleFrame = "chara2/chara2_job3_window.png";

    bool init() override { return true; }
    void setup(engine::Node* parent, glm::vec2 position);
    void startAnimation();
    // By chance, a bubble over the fan.
    void popEffect(CCharacter* fan);
    // The bubble grows over the fan, stays a moment and shrinks away.
    void popBubble(CCharacter* fan);
    const std::vector<engine::Ref<CCharacter>>& fans() const { return mFans; }
    // The fans stand in the chef's parent; they go with the group.
    void removeFans();

private:
    std::vector<engine::Ref<CCharacter>> mFans;
};

// One chef on the home square, with the partner beside once the partner has joined: the shop chef stands in the
// wagon, the others at their own marker. A chef with a job is marked as working.
class CHomeChef : public engine::Node {
public:
    static constexpr float kPairOffset = 36;
    static constexpr float kHitRaise = 20;
    static constexpr unsigned kFanServiceCategory = 2;
    static constexpr unsigned kFanServiceNo = 3;

    bool init() override { return true; }
    void setup(const CMainCharacterData& record, engine::Node* markers);
    // Standing, then at the wagon or the marker; `flag` is kept for the job routine.
    void setupPosition(bool flag);
    void turn(unsigned direction, bool force);
    void startJobRoutine(unsigned job, bool flag);
    bool isDoingJob() const { return mWorking; }
    CJobCharacterPair* getJobPair() const { return mJobPair; }
    CFanGirls* getFanGirls() const { return mFanGirls; }
    bool hitTest(glm::vec2 world, float radius) const;
    unsigned getChefID() const { return mRecord.getID(); }

private:
    CMainCharacterData mRecord;
    engine::Node* mMarkers = nullptr;
    CCharacter* mChef = nullptr;
    CCharacter* mPartner = nullptr;
    CJobCharacterPair* mJobPair = nullptr;
    CFanGirls* mFanGirls = nullptr;
    bool mWorking = false;
};

// Every chef of the square: places them, keeps them in depth order and finds the one under a tap.
class CHomeChefManager : public engine::Node {
public:
    static constexpr float kOrderInterval = 0.1f;
    static constexpr const char* kOrderKey = "update";

    bool init() override { return true; }
    void setup(engine::Node* characterNode, engine::Node* carChefNode);
    void add(CHomeChef* chef);
    void remove(CHomeChef* chef);
    CHomeChef* get(unsigned chefID) const;
    // The chef hit whose figure is lowest on the screen, or 0.
    unsigned hitTest(glm::vec2 world, float radius) const;
    bool isDoingJob(unsigned chefID) const;
    void setupPositions(bool flag);
    void setupPosition(unsigned chefID, bool flag);
    void setupPosition(CHomeChef* chef, bool flag);
    void beginUpdate();
    void endUpdate();

private:
    std::vector<engine::Ref<CHomeChef>> mChefs;
    engine::Node* mCharacterNode = nullptr;
    engine::Node* mCarChefNode = nullptr;
};
