#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "Classes/character/CCharacter.h"
#include "Classes/database/CStoryData.h"
#include "Classes/database/CTalkData.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTimer.h"
#include "engine/core/Ref.h"

class CVisitorManager;

// One small visitor of the home square. A buyer walks to the wagon, buys and leaves downwards; a passer-by crosses
// the square, unless a tap sends it to the wagon too.
class CVisitor : public CMovableCharacter {
public:
    enum Type { TypeBuyer = 1, TypePasserBy = 2 };
    using BuyCallback = std::function<VisitorResult(VisitorCategory, int slot, bool hurried, bool tapped)>;

    static constexpr float kScreenWidth = 640;
    static constexpr float kEdgeOffset = 32;
    static constexpr float kLaneSpread = 32;
    static constexpr float kStopSpread = 32;
    static constexpr float kExitY = -64;
    static constexpr float kBuySeconds = 1;
    static constexpr unsigned kArrivalLineTries = 8;
    static constexpr float kArrivalLineInterval = 0.5f;
    static constexpr float kHitRadius = 80;
    static constexpr float kSpeechEdge = 100;
    static constexpr float kLineSeconds = 1.5f;
    static constexpr float kLineHeight = 64;
    static constexpr int kTryLineTag = 201;
    static constexpr float kLookRaise = 40;
    static constexpr float kLookSeconds = 1;
    static constexpr unsigned kCrownDecoration = 51;
    static constexpr const char* kCrownFrame = "dec_g_p_0_crown.png";
    static constexpr const char* kBonusLine = "おしのび！";

    static CVisitor* createWithID(unsigned spriteID);
    void setup(const CVisitorData& record, Type type, int slot, engine::Node* markers,
               engine::Node* decorationNode = nullptr);

    void visitShop();
    void moveToShop();
    void moveThrough();
    void onTouched();
    bool hitTest(glm::vec2 world) const;
    // After a purchase: a decoration of a completed set to look at, with a free place to stand before it.
    bool selectTargetEquipment();
    void moveToEquipment();
    void lookAtEquipment();
    void showEquipmentMessage();
    void moveToExitFromEquipment();
    void popMessage(const std::string& text);
    void popMessage(unsigned kind);

    BuyCallback buyCallback;
    std::function<void(CVisitor*)> exitCallback;
    std::function<bool()> maySpeak;
    CVisitorManager* manager = nullptr;

    Type getType() const { return mType; }
    int getSlot() const { return mSlot; }
    bool isHurried() const { return moveSpeed > 1; }
    bool isBonusVisitor() const { return mRecord.getCategory() == VisitorCategory(0); }
    unsigned getTargetEquipment() const { return mTargetEquipment; }
    unsigned getTargetSlot() const { return mTargetSlot; }
    int getTargetSpace() const { return mTargetSpace; }

private:
    void buyFood();
    void onJustBuyFood();
    void moveToExitFromCar();
    void didExit();
    void showEmotion(const std::string& frame, bool happy);
    engine::Node* lane() const;
    engine::Node* stop() const;

    CVisitorData mRecord;
    Type mType = TypeBuyer;
    int mSlot = -1;
    engine::Node* mMarkers = nullptr;
    engine::Node* mDecorationNode = nullptr;
    unsigned mTargetEquipment = 0;
    unsigned mTargetSlot = 0;
    int mTargetSpace = -1;
    CEquipmentTalkData mTalk;
    bool mTouchable = true;
    bool mTapped = false;
    bool mSpoke = false;
    VisitorResult mResult = VisitorResultNoStock;
};

// Keeps the visitors of the square: their depth order and the taps on them.
class CVisitorManager : public engine::Node {
public:
    static constexpr float kOrderInterval = 0.1f;
    static constexpr unsigned kSlots = 6;
    static constexpr unsigned kSpaces = 3;
    static constexpr float kSpaceOffsets[kSpaces] = {0, -64, 64};
    static constexpr float kMessageSeconds = 2;

    bool init() override { return true; }
    // The first free place before the decoration of `slot` (1 to 6), now taken; -1 when all three are.
    int checkEquipmentSpace(unsigned slot);
    void resetEquipmentSpace(unsigned slot, int space);
    // Whether a visitor may speak about the decoration of `slot` now; the slot is taken when it may.
    bool checkEquipmentMessage(unsigned slot);
    void resetEquipmentMessage(unsigned slot);
    void add(CVisitor* visitor);
    void remove(CVisitor* visitor);
    // Every visitor under the point is told; whether any was.
    bool onTouched(glm::vec2 world);
    void beginUpdate();
    void endUpdate();
    std::size_t count() const { return mVisitors.size(); }
    const std::vector<engine::Ref<CVisitor>>& visitors() const { return mVisitors; }

private:
    std::vector<engine::Ref<CVisitor>> mVisitors;
    bool mSpaceTaken[kSlots][kSpaces] = {};
    bool mMessageTaken[kSlots] = {};
};

// Makes the square's visitors on two timers: buyers as often as the shop's visitors per hour ask (or quickly while
// the shop chef's skill runs), passers-by more often the more chefs have jobs.
class CVisitorSelector : public engine::Node {
public:
    static constexpr float kSkillInterval = 0.4f;
    static constexpr float kIntervalShare = 0.5f;
    static constexpr float kIntervalSpread = 0.1f;
    static constexpr float kMobBaseInterval = 3;
    static constexpr float kMobJobStep = 0.25f;
    static constexpr float kSkillTargetChance = 0.3f;
    static constexpr float kBonusInterval = 0.2f;
    static constexpr const char* kBonusKey = "bonus";
    static constexpr const char* kStartKey = "start";

    static CVisitorSelector* create() { return engine::create<CVisitorSelector>(); }
    bool init() override { return true; }
    void setup(ShopCategory area, engine::Node* markers, engine::Node* decorationNode);

    void startTimer(bool immediate, float delaySeconds);
    void stopTimer();
    void resetTimer();
    void resetMobTimer();
    void updateJobState();
    CVisitor* selectVisitor();
    CVisitor* selectMobVisitor();
    // The bonus customer, sent to a random dish; nothing on the square sends it.
    CVisitor* createBonusVisitor();
    void popVisitors(unsigned count);
    void update(float dt) override;

    std::function<void(CVisitor*)> visitorCallback;

private:
    CVisitor* makeVisitor(VisitorCategory category, CVisitor::Type type, int slot);
    void deliver(CVisitor* visitor);

    ShopCategory mArea = ShopCategoryNone;
    engine::Node* mMarkers = nullptr;
    engine::Node* mDecorationNode = nullptr;
    CTimer mBuyerTimer;
    CTimer mMobTimer;
    unsigned mJobPoints = 0;
};
