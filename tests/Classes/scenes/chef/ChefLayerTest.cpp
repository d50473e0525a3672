/*
 * Opens the chef screen for one character on top of fresh save data and reads back what the player
 * would see: the pictures paged by touch, the name plate, the hearts and the history button. Where
 * a test depends on a friendship rank, it writes the rank first and then calls open(), which sets
 * the layer up, puts it in the scene and checks its layout. From there the tests push the picture
 * button directly and read the layer's public nodes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/common/WindowFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/chef/CChefLayer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr unsigned kBreadChef = 1;
constexpr unsigned kMeatChef = 3;
constexpr unsigned kBreadPartner = 7;

class ChefLayerTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
    }
    CChefLayer* open(unsigned character) {
        auto* layer = CChefLayer::createFromCCB("CChefLayer");
        EXPECT_NE(layer, nullptr);
        layer->setup(DatabaseCharacter()->getDataWithID(character));
        scene->addChild(layer);
        EXPECT_EQ(layoutFaults(), "");
        return layer;
    }
    // The picture numbers shown, the first one and then one per touch.
    static std::vector<unsigned> cycle(CChefLayer& layer, unsigned touches) {
        // The layer reports an index, not a picture number. The table translates it, since the
        // numbers have a gap: the list for rank 6 goes from 8 straight to 13.
        std::vector<unsigned> shown{CChefLayer::pictureNumbers[layer.getPictureIndex()]};
        for (unsigned touch = 0; touch < touches; ++touch) {
            layer.onPictureButtonPushed();
            shown.push_back(CChefLayer::pictureNumbers[layer.getPictureIndex()]);
        }
        return shown;
    }
};

TEST_F(ChefLayerTest, TouchesPageThroughMorePicturesAsFriendshipGrows) {
    struct Case {
        unsigned character, rank;
        std::vector<unsigned> pictures;
    };
    // Each list ends with its first picture again, so the wrap is tested too. The two rank 6 rows
    // show that 13 depends on the character as well as on the rank.
    const Case cases[] = {
        {kBreadChef, 0, {1, 2, 3, 1}},
        {kBreadChef, 3, {1, 2, 3, 4, 5, 6, 1}},
        {kBreadChef, 6, {1, 2, 3, 4, 5, 6, 7, 8, 13, 1}},
        {kBreadPartner, 6, {1, 2, 3, 4, 5, 6, 7, 8, 1}},
    };
    for (const auto& test : cases) {
        SaveCharacter()->setFriendshipRank(test.character, test.rank);
        auto* layer = open(test.character);
        // cycle() records the opening picture before the first touch, so a list of 4 entries takes
        // 3 touches.
        EXPECT_EQ(cycle(*layer, unsigned(test.pictures.size()) - 1), test.pictures)
            << test.character << " at rank " << test.rank;
        layer->removeFromParent();
    }
}

TEST_F(ChefLayerTest, TheMeatChefsLastPicturesStandHigher) {
    SaveCharacter()->setFriendshipRank(kMeatChef, 6);
    auto* layer = open(kMeatChef);
    std::vector<float> anchors;
    for (unsigned touch = 0; touch < 9; ++touch) {
        // The anchor is read before the push: entry 0 belongs to the opening picture and entry 7
        // to the one reached after seven pushes.
        anchors.push_back(layer->mpCharacterImage->anchorPoint().y);
        layer->onPictureButtonPushed();
    }
    EXPECT_EQ(anchors, (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0.3f, 0.3f}));
    EXPECT_FLOAT_EQ(layer->mpCharacterImage->scaleX(), CChefLayer::kPictureScale);
    // The bread chef's picture 8 stands as the others do.
    SaveCharacter()->setFriendshipRank(kBreadChef, 6);
    auto* bread = open(kBreadChef);
    // Seven pushes lead from picture 1 to picture 8 at rank 6.
    for (unsigned touch = 0; touch < 7; ++touch) bread->onPictureButtonPushed();
    EXPECT_EQ(bread->mpCharacterImage->anchorPoint().y, 0);
}

TEST_F(ChefLayerTest, ThePlateShowsTheNameAndTheFriendshipAndOnlyMainChefsHaveAHistory) {
    SaveCharacter()->setFriendshipRank(kBreadPartner, 2);
    auto* layer = open(kBreadPartner);
    const CChefWindow& plate = layer->getChefWindow();
    ASSERT_NE(plate.mpNameLabel, nullptr);
    EXPECT_EQ(plate.mpNameLabel->string(), DatabaseCharacter()->getDataWithID(kBreadPartner).getName());
    std::vector<int> opacities;
    // Hearts are tagged 0 to 5. Rank 2 leaves tags 0 and 1 at full opacity and the other four at
    // 200.
    for (int heart = 0; heart < 6; ++heart) opacities.push_back(plate.mpHeartsNode->childByTag(heart)->opacity());
    EXPECT_EQ(opacities, (std::vector<int>{255, 255, 200, 200, 200, 200}));
    EXPECT_FALSE(layer->mpHistoryButton->isEnabled());
    EXPECT_TRUE(open(kBreadChef)->mpHistoryButton->isEnabled());
    EXPECT_TRUE(layer->mpRightNode->isVisible());
    EXPECT_TRUE(layer->mpLeftNode->isVisible());
}

}  // namespace
