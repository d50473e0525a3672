/*
 * Runs the fair boards without their stall and checks how a change of fair slides a board in or
 * out and sets its rank and picture. SetUp reads the boards from the layout, tags them from 1 and
 * hands their common root to the list. The tests then call updateParameter with the old and the
 * new fair, where 0 stands for no fair, and let frames pass before looking at the nodes.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/shop/CShopLayer.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

constexpr int kSlideFrames = 20;

// The stall's five boards, read from their layout, outside the stall.
class FairBoardsTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        root = engine::create<engine::Node>();
        for (int tag = 1; tag <= int(CFairList::kBoardCount); ++tag) {
            engine::Node* board = engine::LayoutReader::instance().read("ShopFairBoard");
            ASSERT_NE(board, nullptr);
            board->setTag(tag);
            root->addChild(board);
        }
        scene->addChild(root);
        // Comes last, when the boards already hang under the root with their tags.
        boards.setRootNode(root);
    }
    // The cast to a reference throws if the tagged child is not a label, so a changed layout
    // cannot pass unnoticed.
    static std::string rankOf(engine::Node& board) {
        return dynamic_cast<engine::Label&>(*board.childByTag(CFairList::TagRank)).string();
    }
    static bool shows(engine::Node& board, const char* frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(board.childByTag(CFairList::TagBoard));
        return sprite && sprite->spriteFrame() == engine::SpriteFrameCache::instance().frame(frame);
    }
    // A fair the player's town favours, and one it does not.
    static std::pair<unsigned, unsigned> fairs() {
        const CTownData town = DatabaseTown()->getDataWithID(SaveUser()->getTown());
        unsigned favoured = 0, plain = 0;
        // The last fair of either kind wins. A kind without a fair stays 0, which the test rules
        // out before going on.
        for (const auto& fair : DatabaseFair()->getAllData())
            (town.containsBonusFair(fair.getID()) ? favoured : plain) = fair.getID();
        return {favoured, plain};
    }

    engine::Node* root = nullptr;
    CFairList boards;
};

TEST_F(FairBoardsTest, BoardsStartUnseenSlideInWithTheirFairAndOut) {
    const auto [favoured, plain] = fairs();
    ASSERT_NE(favoured, 0u);
    ASSERT_NE(plain, 0u);
    engine::Node& first = *boards.board(0);
    engine::Node& second = *boards.board(1);
    EXPECT_EQ(first.opacity(), 0);

    boards.updateParameter(0, favoured, &first, 0);
    boards.updateParameter(0, plain, &second, 0.1f);
    EXPECT_EQ(first.x(), CFairList::kSlide) << "it comes from the right";
    // The six extra frames make room for the second board, which was given 0.1 where the first got
    // 0.
    frames(kSlideFrames + 6);
    EXPECT_EQ(first.opacity(), 255);
    EXPECT_FLOAT_EQ(first.x(), 0);
    EXPECT_EQ(rankOf(first), "SP");
    EXPECT_FLOAT_EQ(first.childByTag(CFairList::TagRank)->x(), CFairList::kSpecialRankX);
    EXPECT_TRUE(shows(first, "fair_board_rainbow.png"));
    EXPECT_EQ(rankOf(second), std::to_string(DatabaseFair()->getDataWithID(plain).getRank()));
    EXPECT_FLOAT_EQ(second.childByTag(CFairList::TagRank)->x(), CFairList::kRankX);
    EXPECT_TRUE(shows(second, "fair_board.png"));

    // The same fair again moves nothing; none slides the board out.
    boards.updateParameter(favoured, favoured, &first, 0);
    // No action may be running right after the call, so an unchanged fair does not restart the
    // slide.
    EXPECT_EQ(first.runningActionCount(), 0u);
    boards.updateParameter(favoured, 0, &first, 0);
    frames(kSlideFrames);
    EXPECT_EQ(first.opacity(), 0);
    // The board ends where it entered from, unseen, ready for the next fair.
    EXPECT_FLOAT_EQ(first.x(), CFairList::kSlide);
}

}  // namespace
