#pragma once

#include <functional>
#include <vector>

#include "Classes/character/CCharacter.h"
#include "Classes/database/CStoryData.h"
#include "Classes/database/DatabaseTypes.h"
#include "Classes/utility/CTimer.h"

// One visitor of a fan battle: walks in from a side of the street, buys at the player's wagon or at the rival's
// store (hidden inside it while buying), and walks off. The street's marker children give the targets: tag 1 the
// street centre, tag 2 the wagon counter, tag 3 the store door.
class CBattleVisitor : public CMovableCharacter {
public:
    enum Type : unsigned { TypePlayer = 1, TypeRival = 2 };
    enum StreetMarker : int { MarkerCentre = 1, MarkerCounter = 2, MarkerDoor = 3 };

    static CBattleVisitor* createWithID(unsigned characterID);

    void setup(const CVisitorData& data, Type side, engine::Node* street);
    void visitShop();

    Type getSide() const { return mSide; }
    bool isCalled() const { return mCalled; }
    void setCalled(bool called) { mCalled = called; }
    const CVisitorData& getData() const { return mData; }

    std::function<void(Type)> onBuy;
    std::function<void()> onGone;

private:
    glm::vec2 marker(StreetMarker tag) const;
    void moveToCenterPoint();
    void moveToCar();
    void moveToStore();
    void buyFood();
    void moveToExit();

    CVisitorData mData;
    engine::Node* mStreet = nullptr;
    Type mSide = TypePlayer;
    bool mCalled = false;
};

// The visitors on the street, kept while listed and ordered in depth every 0.1 s (lower in front).
class CBattleVisitorManager : public engine::Node {
public:
    static constexpr const char* kUpdateKey = "update";

    void add(CBattleVisitor* visitor);
    void remove(CBattleVisitor* visitor);
    void beginUpdate();
    void endUpdate();
    bool isEmpty() const { return mVisitors.empty(); }
    std::size_t size() const { return mVisitors.size(); }

private:
    std::vector<engine::Ref<CBattleVisitor>> mVisitors;
};

// Decides when a battle visitor comes and for which side: on a curve over the spawn window (the player's slowly at
// first, the rival's evenly), plus bursts on demand. The spawn window's clock survives stopping and starting.
class CBattleVisitorSelector : public engine::Node {
public:
    static constexpr const char* kBonusKey = "bonus";
    static constexpr const char* kGomanKey = "goman";

    void setup(ShopCategory area, engine::Node* street, unsigned playerTotal, unsigned rivalTotal, float seconds);
    void startTimer(bool flag, float delay);
    void stopTimer();
    // Brings count + 1 visitors (a keyed schedule runs once plus its repeats); called ones when not ordinary.
    void popVendraVisitors(unsigned count, bool ordinary);
    void popGomanVisitors(unsigned count);
    void update(float dt) override;

    CBattleVisitor* selectVendraVisitor();
    CBattleVisitor* selectGomanVisitor();

    unsigned playerSpawned() const { return mPlayerSpawned; }
    unsigned rivalSpawned() const { return mRivalSpawned; }

    std::function<void(CBattleVisitor*)> onVisitor;

private:
    void hand(CBattleVisitor* visitor);

    engine::Node* mStreet = nullptr;
    CTimer mTimer;
    unsigned mPlayerSpawned = 0;
    unsigned mPlayerTotal = 0;
    unsigned mRivalSpawned = 0;
    unsigned mRivalTotal = 0;
    ShopCategory mArea = ShopCategoryNone;
};
