/*
 * Checks how buyers share one decoration: who gets a standing space, who may speak, and what
 * happens when the decoration is gone. Each buyer is registered with one manager and set up with
 * the same node of places, so buyers in a test compete for the same spaces and the same turn to
 * speak. A buyer has to select its target before it can look at it, speak of it or leave it.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/scenes/home/CVisitor.h"

namespace {

constexpr unsigned kBench = 1;  // a set of its own, with a line for every kind of visitor
constexpr unsigned kPlace = 4;
// 125 frames, just over the two seconds for which a place stays silent after a message.
constexpr int kMessageFrames = 2 * 60 + 5;

// Buyers who have bought and now choose the bench to look at.
class VisitorDecorationTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::SpriteFrameCache::instance().addAtlas("characterAtlas");
        Savedata()->initialize();
        SaveTown()->setEquipment(kPlace, kBench);
        // Comes after the bench is placed, so that the sets are worked out with it in the town.
        Savedata()->resetEquipmentSets();
        manager = engine::create<CVisitorManager>();
        scene->addChild(manager);
        places = engine::create<engine::Node>();
        // The child's tag is the place number, which ties the node to the equipment slot.
        places->addChild(engine::create<engine::Node>(), 0, int(kPlace));
        scene->addChild(places);
    }
    // Makes a visitor from the first matching record, so all buyers in a test are the same
    // character. The scene owns the visitor; the returned pointer is borrowed.
    CVisitor* buyer() {
        const auto records =
            DatabaseVisitor()->getDataWithCategoryAndArea(VisitorCategory(1), Savedata()->getCurrentAreaCategory());
        EXPECT_FALSE(records.empty());
        auto* visitor = CVisitor::createWithID(records.front().getCharacterID());
        visitor->setup(records.front(), CVisitor::TypeBuyer, 0, nullptr, places);
        // Lets the visitor speak whenever asked, so that silence in a test comes from the rule for
        // the place.
        visitor->maySpeak = [] { return true; };
        scene->addChild(visitor);
        manager->add(visitor);
        return visitor;
    }
    // A bubble that is attached but not showing does not count as speaking.
    static bool speaking(CVisitor* visitor) {
        for (const auto& child : visitor->children())
            if (auto* bubble = dynamic_cast<CCharacterMessagePop*>(child.get()); bubble && bubble->isShowing())
                return true;
        return false;
    }
    CVisitorManager* manager = nullptr;
    engine::Node* places = nullptr;
};

TEST_F(VisitorDecorationTest, ThreeMayStandBeforeADecorationAndTheFourthGoesHome) {
    CVisitor* first = buyer();
    std::vector<int> spaces;
    for (int visitor = 0; visitor < 3; ++visitor) {
        CVisitor* one = visitor == 0 ? first : buyer();
        ASSERT_TRUE(one->selectTargetEquipment());
        EXPECT_EQ(one->getTargetEquipment(), kBench);
        EXPECT_EQ(one->getTargetSlot(), kPlace);
        spaces.push_back(one->getTargetSpace());
    }
    EXPECT_EQ(spaces, (std::vector<int>{0, 1, 2}));
    // Spaces 0, 1 and 2 are taken, so the fourth buyer finds no target.
    EXPECT_FALSE(buyer()->selectTargetEquipment());
    // The first leaves its place; the next buyer gets it.
    first->moveToExitFromEquipment();
    CVisitor* next = buyer();
    ASSERT_TRUE(next->selectTargetEquipment());
    // The lowest free space is reused: 0 is free again while 1 and 2 are still held.
    EXPECT_EQ(next->getTargetSpace(), 0);
}

TEST_F(VisitorDecorationTest, OnlyOneVisitorSpeaksOfAPlaceInTwoSeconds) {
    CVisitor* first = buyer();
    CVisitor* second = buyer();
    for (CVisitor* one : {first, second}) ASSERT_TRUE(one->selectTargetEquipment());
    first->showEquipmentMessage();
    second->showEquipmentMessage();
    EXPECT_TRUE(speaking(first));
    EXPECT_FALSE(speaking(second));
    frames(kMessageFrames);
    // A new buyer is used, so the result does not depend on what the first two have already said.
    CVisitor* third = buyer();
    ASSERT_TRUE(third->selectTargetEquipment());
    third->showEquipmentMessage();
    EXPECT_TRUE(speaking(third));
}

TEST_F(VisitorDecorationTest, ABuyerWhoseDecorationWasTakenAwayLeavesAtOnce) {
    CVisitor* one = buyer();
    ASSERT_TRUE(one->selectTargetEquipment());
    // The bench goes after it was chosen, so the buyer still holds a space when it comes to look.
    SaveTown()->setEquipment(kPlace, 0);
    one->lookAtEquipment();
    frames(2);
    // -1 means no space is held: leaving has to give it up for others.
    EXPECT_EQ(one->getTargetSpace(), -1);
    EXPECT_FALSE(speaking(one));
}

}  // namespace
