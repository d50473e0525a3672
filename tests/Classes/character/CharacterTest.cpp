/*
 * Steps a walking figure through time and checks the frame, direction and position it shows. The
 * fixture fills the shared sprite frame cache under the names of one figure and empties it
 * afterwards; a character takes its walk and action frames from there, so they must be added
 * before the figure is created. All the frames use the same rectangle of the atlas, and the tests
 * tell them apart by comparing pointers from the cache.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/character/CCharacter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/support/SceneTesting.h"

namespace {

using namespace engine;

constexpr unsigned kId = 7;
// The sprite is drawn at scale 4, so a height of 32 becomes the 128 that the shadow test starts
// from.
constexpr float kCellWidth = 24, kCellHeight = 32;

// A figure with its twelve walk frames, a three-frame action 0 and a four-frame action 1.
class CharacterTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Indexes 0 to 3 are the walk cycles, of which the tests use 3 for down and 2 for left.
        // Actions begin at index 4, so action 0 is index 4 and action 1 is index 5.
        for (unsigned index = 0; index < 4; ++index)
            for (unsigned frame = 0; frame < 3; ++frame) addFrame(index, frame);
        for (unsigned frame = 0; frame < 3; ++frame) addFrame(4, frame);
        for (unsigned frame = 0; frame < 4; ++frame) addFrame(5, frame);
        addFrame(6, 1);  // no frame 0: not an action, and nothing after it is looked at
        addFrame(7, 0);
        mScene = runScene();
    }
    void TearDown() override {
        // The cache outlives the test, and frames left in it would be found by the next one.
        SpriteFrameCache::instance().removeAll();
        EngineTest::TearDown();
    }
    void addFrame(unsigned index, unsigned frame) {
        auto* made = create<SpriteFrame>("characterAtlas.png", Rect{0, 0, kCellWidth, kCellHeight}, glm::vec2(0, 0),
                                         glm::vec2(kCellWidth, kCellHeight), 1.0f);
        SpriteFrameCache::instance().addFrame(CCharacterAnimationFrameUnit::frameName(kId, false, index, frame), made);
    }
    SpriteFrame* frame(unsigned index, unsigned number) {
        return SpriteFrameCache::instance().frame(CCharacterAnimationFrameUnit::frameName(kId, false, index, number));
    }
    template <class T>
    T* figure() {
        auto* made = T::createWithID(kId, false);
        mScene->addChild(made);
        return made;
    }
    // Frames shown over `seconds`, one sample every 0.05 s, as index:frame pairs without repeats.
    std::vector<SpriteFrame*> shown(CCharacter& character, float seconds) {
        // The list starts with the frame on show before any time passes, so a caller that has just
        // begun an action finds the old frame at position 0.
        std::vector<SpriteFrame*> seen{character.getSprite()->spriteFrame()};
        // The small margin keeps rounding errors in the sum from adding a sample: 1.25 s gives 25
        // samples of 3 frames each.
        for (float passed = 0; passed < seconds - 1e-4f; passed += 0.05f) {
            frames(3);
            if (character.getSprite()->spriteFrame() != seen.back())
                seen.push_back(character.getSprite()->spriteFrame());
        }
        return seen;
    }
    Scene* mScene = nullptr;
};

TEST_F(CharacterTest, ActionsEndAtTheFirstMissingFrame) {
    auto* character = figure<CCharacter>();
    const auto& frames = character->frames();
    EXPECT_EQ(frames.downFrames.size(), 3u);
    // Index 6 lacks its frame 0 and ends the search, so index 7 is not counted although it has
    // one.
    ASSERT_EQ(frames.actionFrames.size(), 2u);
    EXPECT_EQ(frames.actionFrames[0].size(), 3u);
    EXPECT_EQ(frames.actionFrames[1].size(), 4u);
    EXPECT_EQ(CCharacterAnimationFrameUnit::frameName(3, true, 1, 2), "chara_3_cloth_1_2.png");
}

TEST_F(CharacterTest, WalksOnTheSpotFacingDownAndStandsOnFrameOne) {
    auto* character = figure<CCharacter>();
    EXPECT_EQ(character->getDirection(), CCharacter::DirectionDown);
    EXPECT_EQ(character->getSprite()->scale(), 4.0f);
    EXPECT_EQ(character->getShadow()->opacity(), 127);
    // frames 0, 1, 2, 1 at 0.25 s each, round and round
    EXPECT_EQ(shown(*character, 1.25f), (std::vector<SpriteFrame*>{frame(3, 0), frame(3, 1), frame(3, 2), frame(3, 1),
                                                                   frame(3, 0), frame(3, 1)}));
    character->stopWalkMotion();
    frames(30);
    EXPECT_EQ(character->getSprite()->spriteFrame(), frame(3, 1));
}

TEST_F(CharacterTest, TurningToTheSameDirectionRestartsOnlyWhenForced) {
    auto* character = figure<CCharacter>();
    // 20 frames are 0.33 s, past the first step of 0.25 s, so a restart would be visible as a jump
    // back to frame 0.
    frames(20);
    auto* cycle = character->getSprite()->actionByTag(CCharacter::kMotionTag);
    auto* before = character->getSprite()->spriteFrame();
    character->turn(CCharacter::DirectionDown, false);
    EXPECT_EQ(character->getSprite()->actionByTag(CCharacter::kMotionTag), cycle);
    EXPECT_EQ(character->getSprite()->spriteFrame(), before);
    character->turn(CCharacter::DirectionDown, true);
    EXPECT_NE(character->getSprite()->actionByTag(CCharacter::kMotionTag), cycle);
    EXPECT_EQ(character->getSprite()->spriteFrame(), frame(3, 0));
}

TEST_F(CharacterTest, AnActionPlaysItsTimesThenWalksAgain) {
    auto* character = figure<CCharacter>();
    character->turn(CCharacter::DirectionLeft, false);
    // The third argument is a speed: 1.0 gives 0.2 s a frame here, and 2.0 further down gives 0.1
    // s.
    character->action(1, 2, 1.0f, nullptr);
    // four frames of 0.2 s, twice
    auto seen = shown(*character, 1.6f);
    // Nine entries are the walk frame from before the action and two rounds of four.
    ASSERT_GE(seen.size(), 9u);
    EXPECT_EQ(seen[1], frame(5, 0));
    EXPECT_EQ(seen[4], frame(5, 3));
    EXPECT_EQ(seen[5], frame(5, 0));
    frames(2);
    // The walk resumes in the direction held before the action, from the first frame of its cycle.
    EXPECT_EQ(character->getSprite()->spriteFrame(), frame(2, 0));
    EXPECT_EQ(character->getDirection(), CCharacter::DirectionLeft);

    bool called = false;
    character->action(0, 1, 2.0f, [&] { called = true; });
    // 17 frames are 0.283 s, just short of the 0.3 s the action takes; two more make 0.317 s.
    frames(17);  // three frames at 0.1 s
    EXPECT_FALSE(called);
    frames(2);
    EXPECT_TRUE(called);
}

TEST_F(CharacterTest, MovesFaceTheLongerAxisAndTakeTheirDistanceOverTheSpeed) {
    struct Case {
        glm::vec2 to;
        CCharacter::Direction facing;
    };
    // Targets are positions, and the facing follows the offset from the start at (100, 100). {150,
    // 400} lies 50 to the right and 300 up, so the figure faces up; {0, 0} lies 100 to the left
    // and 100 down, a tie that faces down.
    const Case cases[] = {
        {{400, 200}, CCharacter::DirectionRight}, {{150, 400}, CCharacter::DirectionUp},
        {{-50, 120}, CCharacter::DirectionLeft},  {{100, -300}, CCharacter::DirectionDown},
        {{200, 200}, CCharacter::DirectionUp},  // equal axes face up or down
        {{0, 0}, CCharacter::DirectionDown},
    };
    for (const Case& c : cases) {
        auto* walker = figure<CMovableCharacter>();
        walker->setPosition(100, 100);
        walker->moveTo(c.to, nullptr);
        EXPECT_EQ(walker->getDirection(), c.facing) << c.to.x << "," << c.to.y;
    }

    auto* walker = figure<CMovableCharacter>();
    walker->setPosition(100, 100);
    bool arrived = false;
    walker->moveTo({400, 200}, [&] { arrived = true; });
    // The distance of 316.2 at a speed of 250 takes about 75.9 frames. The first check comes after
    // 74 frames and the second after 77, one on each side of the arrival.
    const float seconds = std::sqrt(300.0f * 300.0f + 100.0f * 100.0f) / 250.0f;  // 1.26 s
    frames(int(seconds * 60) - 1);
    EXPECT_FALSE(arrived);
    frames(3);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(walker->position(), glm::vec2(400, 200));
}

TEST_F(CharacterTest, AMoveToWhereItStandsKeepsTheCycleAndArrives) {
    auto* walker = figure<CMovableCharacter>();
    walker->setPosition(50, 60);
    frames(10);
    auto* cycle = walker->getSprite()->actionByTag(CCharacter::kMotionTag);
    bool arrived = false;
    // There is no distance to cover and no axis to face, but the callback must still come, or a
    // caller waiting for the arrival would hang.
    walker->moveTo({50, 60}, [&] { arrived = true; });
    frames(2);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(walker->getSprite()->actionByTag(CCharacter::kMotionTag), cycle);
}

TEST_F(CharacterTest, TheShadowStaysUnderTheFeetWhateverTheAnchor) {
    auto* character = figure<CCharacter>();
    EXPECT_FLOAT_EQ(character->getScaledHeight(), 128.0f);
    // With the default anchor the feet are half the height of 128 below the origin, and the shadow
    // sits 6 above them. With the anchor on the bottom edge the feet are at 0, which leaves the 6
    // alone.
    EXPECT_FLOAT_EQ(character->getShadow()->y(), -64.0f + 6.0f);
    character->setImageAnchor({0.5f, 0.0f});
    EXPECT_FLOAT_EQ(character->getShadow()->y(), 6.0f);
}

}  // namespace
