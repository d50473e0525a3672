#include <gtest/gtest.h>

#include <set>

#include "../story/EventFixture.h"
#include "Classes/character/CCharacter.h"
#include "Classes/common/event/CEventActors.h"
#include "Classes/common/event/CEventStage.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "Classes/utility/CScreen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
using C = CEventScreen;

class EventActorsTest : public story_testing::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        for (const char* atlas : {"characterAtlas", "storyAtlas"}) SpriteFrameCache::instance().addAtlas(atlas);
    }

    // Frames until `done` holds, at most `seconds`; the seconds it took, or -1.
    template <typename Done>
    float secondsUntil(Done done, float seconds) {
        for (float time = 0; time <= seconds; time += kFrame) {
            if (done()) return time;
            frames(1);
        }
        return -1;
    }

    template <typename T>
    static T* childOf(const Node& node) {
        for (const auto& child : node.children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }

    // A picture added to a figure beside its own body (and shadow), such as a heart or a balloon.
    static const Sprite* addedSprite(const Node& figure, std::initializer_list<const Node*> own) {
        for (const auto& child : figure.children()) {
            auto* sprite = dynamic_cast<const Sprite*>(child.get());
            if (sprite && std::find(own.begin(), own.end(), sprite) == own.end()) return sprite;
        }
        return nullptr;
    }

    // The line of the bubble showing over a figure, or "".
    static std::string bubbleText(const Node& figure) {
        for (const auto& child : figure.children())
            if (auto* bubble = dynamic_cast<CCharacterMessagePop*>(child.get()); bubble && bubble->isShowing())
                return bubble->node()->label() ? bubble->node()->label()->string() : "";
        return "";
    }

    // A job whose acts have pictures.
    static unsigned pictureJob() {
        for (unsigned index = 0; index < DatabaseJob()->getNumData(); ++index) {
            const CJobData job = DatabaseJob()->getDataWithIndex(index);
            if (!CJobCharacter::actFrames(job.getCategory(), job.getCategory(), 0, job.getNo(), 1).empty() &&
                job.getJobType() == CJobData::JobTypeSolo)
                return job.getID();
        }
        return 0;
    }
};

// A portrait slides out for 0.2 s when its message closes and keeps its character meanwhile: the same character
// speaking again stays where it stands, anyone else on that side replaces it at once and slides in.
TEST_F(EventActorsTest, APortraitOnItsWayOutKeepsItsCharacterUntilItHasGone) {
    using P = CEventCharacterPicture;
    const CCharacterData first = DatabaseCharacter()->getDataWithID(1);
    const CCharacterData second = DatabaseCharacter()->getDataWithID(2);
    struct Case {
        const char* name;
        float away;
        bool sameCharacter;
        bool slidesIn;
    };
    const Case cases[] = {
        {"the same character during the slide-out", 0.1f, true, false},
        {"the same character after it", 0.3f, true, true},
        {"another character during the slide-out", 0.1f, false, true},
    };
    const float right = ScreenWidthHalf() + P::kSideOffset;
    auto shown = [](const P& picture) {
        unsigned count = 0;
        for (unsigned unit = 0; unit < P::kUnits; ++unit) count += picture.getSprite(unit)->isVisible() ? 1 : 0;
        return count;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto* picture = engine::create<P>();
        scene->addChild(picture);
        picture->update(first, "通常", P::PositionRight);
        frames(30);
        picture->hideCharacters();
        frames(int(test.away / kFrame));
        EXPECT_EQ(picture->getCharacterID(0), test.away < P::kSlideSeconds ? first.getID() : 0u);
        const CCharacterData& next = test.sameCharacter ? first : second;
        picture->update(next, "喜", P::PositionRight);
        const int unit = picture->findCharacterIndexWithID(next.getID());
        ASSERT_GE(unit, 0);
        Sprite* sprite = picture->getSprite(unsigned(unit));
        EXPECT_EQ(shown(*picture), 1u);
        frames(1);
        EXPECT_EQ(sprite->x() > right + 1, test.slidesIn) << sprite->x();
        frames(30);
        EXPECT_FLOAT_EQ(sprite->x(), right);
        EXPECT_EQ(shown(*picture), 1u);
        picture->removeFromParent();
    }
}

// The two crowds stand where they belong, facing the right way; any other kind places nobody.
TEST_F(EventActorsTest, EachCrowdPlacesItsMembersFacingItsWay) {
    struct Case {
        unsigned kind;
        std::vector<glm::vec2> places;
        CCharacter::Direction facing;
    };
    const Case cases[] = {
        {CEventMob::KindCheering,
         {{80, 120}, {160, 80}, {240, 100}, {560, 120}, {480, 80}, {400, 100}},
         CCharacter::DirectionDown},
        {CEventMob::KindWaiting, {{120, 120}, {240, 60}, {520, 60}, {400, 120}}, CCharacter::DirectionUp},
        {3, {}, CCharacter::DirectionNone},
    };
    auto* mob = CEventMob::create();
    scene->addChild(mob);
    for (const Case& test : cases) {
        mob->setup(test.kind);  // each set-up replaces the crowd before
        ASSERT_EQ(mob->getMembers().size(), test.places.size()) << test.kind;
        EXPECT_EQ(mob->children().size(), test.places.size()) << test.kind;
        for (std::size_t i = 0; i < test.places.size(); ++i) {
            EXPECT_EQ(mob->getMembers()[i]->position(), test.places[i]) << test.kind << " " << i;
            EXPECT_EQ(mob->getMembers()[i]->getDirection(), test.facing) << test.kind << " " << i;
        }
    }
}

TEST_F(EventActorsTest, TheCheeringCrowdPopsHeartsAndScattersSpinningToItsNearerSide) {
    auto* mob = CEventMob::create();
    scene->addChild(mob);
    mob->setup(CEventMob::KindCheering);
    mob->action(1);
    std::set<const Node*> hearted;
    for (float time = 0; time < 2.1f; time += kFrame) {
        frames(1);
        for (auto* member : mob->getMembers())
            if (addedSprite(*member, {member->getSprite(), member->getShadow()})) hearted.insert(member);
    }
    EXPECT_EQ(hearted.size(), 6u);
    for (auto* member : mob->getMembers()) EXPECT_TRUE(member->isScheduled(CEventMob::kHeartKey));

    std::vector<glm::vec2> before;
    for (auto* member : mob->getMembers()) before.push_back(member->position());
    mob->action(2);
    std::set<unsigned> faced;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        faced.insert(mob->getMembers()[0]->getDirection());
    }
    EXPECT_EQ(faced.size(), 4u);  // turning through all four directions
    frames(int(CEventMob::kScatterSeconds / kFrame));
    for (std::size_t i = 0; i < before.size(); ++i) {
        const float side = before[i].x < 320 ? -1.0f : 1.0f;
        EXPECT_NEAR(mob->getMembers()[i]->x(), before[i].x + side * CEventMob::kScatterDistance, 0.5f) << i;
        EXPECT_EQ(mob->getMembers()[i]->y(), before[i].y) << i;
    }
}

TEST_F(EventActorsTest, TheWaitingCrowdCallsOutInTurnAndWalksToTheFrontInOneSecond) {
    auto* mob = CEventMob::create();
    scene->addChild(mob);
    mob->setup(CEventMob::KindWaiting);
    mob->action(1);
    const char* calls[] = {"まだかな……", "はやくー", "まだー？", "はらへった"};
    for (std::size_t i = 0; i < 4; ++i) {
        const float at = secondsUntil([&] { return !bubbleText(*mob->getMembers()[i]).empty(); }, 2);
        EXPECT_EQ(bubbleText(*mob->getMembers()[i]), calls[i]);
        EXPECT_NEAR(at, i == 0 ? 0.0f : CEventMob::kCallGapSeconds, 2 * kFrame) << i;
        if (i + 1 < 4) {
            EXPECT_EQ(bubbleText(*mob->getMembers()[i + 1]), "") << i;
        }
    }
    // Each bubble goes after 1.5 s.
    EXPECT_GE(secondsUntil([&] { return bubbleText(*mob->getMembers()[3]).empty(); }, 3), 1.4f);

    mob->action(2);
    const glm::vec2 front[] = {{80, 120}, {80, 60}, {560, 60}, {560, 120}};
    frames(int(0.5f / kFrame));
    EXPECT_NE(mob->getMembers()[0]->position(), front[0]);
    frames(int(0.5f / kFrame) + 2);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(mob->getMembers()[i]->position(), front[i]) << i;
    // Walking left, towards the first point.
    EXPECT_EQ(mob->getMembers()[1]->getDirection(), CCharacter::DirectionLeft);
}

// The screen puts a crowd on its stage that nothing sets up, and an ending through black hides it.
TEST_F(EventActorsTest, TheScreenKeepsAnIdleCrowdOnItsStageAndItsEndingHidesIt) {
    Ref<CEventScreen> screen = play({row(C::CodeChangeBg, "ユーカリ"), row(C::CodeWait, "0.1")});
    CEventMob* mob = screen->getMob();
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->parent(), screen->getStage());
    EXPECT_EQ(mob->zOrder(), 1);
    EXPECT_TRUE(mob->getMembers().empty());
    EXPECT_TRUE(mob->isVisible());
    Ref<CEventMob> held(mob);
    playThrough(screen);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(held->isVisible());
}

// A job act stands in for the walking figure, where it stood; the completion comes once the act has played
// through; stopping brings the walker back. A held frame does not animate.
TEST_F(EventActorsTest, AJobActionTakesTheFiguresPlaceForOneLoopAndStopsOnRequest) {
    const unsigned job = pictureJob();
    ASSERT_NE(job, 0u) << "no job with pictures";
    auto* layer = create<CEventDotCharacter>();
    scene->addChild(layer);
    layer->place(7, {200, 150}, CCharacter::DirectionDown);
    int done = 0;
    layer->startJobAction(7, job, 1, [&] { ++done; });
    CJobCharacter* acting = layer->getJobCharacterWithCharacterID(7);
    ASSERT_NE(acting, nullptr);
    EXPECT_TRUE(acting->isVisible());
    EXPECT_FALSE(layer->findCharacter(7)->isVisible());
    EXPECT_EQ(acting->position(), glm::vec2(200, 150));
    EXPECT_TRUE(acting->isAnimating());
    const unsigned count = acting->getFrameCount();
    ASSERT_GT(count, 0u);
    // One frame every 0.25 s, and one more tick on the last before the loop ends.
    const float loop = float(count) * CJobCharacter::kFrameSeconds;
    const float took = secondsUntil([&] { return done > 0; }, loop + 1);
    EXPECT_NEAR(took, loop, 2 * kFrame);
    frames(int(2 * loop / kFrame));
    EXPECT_EQ(done, 1);  // once, although the act loops on
    EXPECT_TRUE(acting->isAnimating());

    layer->stopJobAction(7);
    EXPECT_FALSE(acting->isVisible());
    EXPECT_FALSE(acting->isAnimating());
    EXPECT_TRUE(layer->findCharacter(7)->isVisible());

    layer->move(7, {300, 150}, CCharacter::DirectionNone, nullptr);
    frames(40);
    layer->pausedJobAction(7, job, 1, 1);
    EXPECT_TRUE(acting->isVisible());
    EXPECT_EQ(acting->position(), layer->findCharacter(7)->position());
    EXPECT_FALSE(acting->isAnimating());

    // A job without pictures ends at once, so nothing waits for ever.
    int bare = 0;
    layer->startJobAction(8, 0, 1, [&] { ++bare; });
    EXPECT_EQ(bare, 1);
}

// The layer's bookkeeping: ids in creation order, removal of both figures, a move into another node that
// keeps every figure where it stood relative to the new origin, and the screen test against the margins.
TEST_F(EventActorsTest, FiguresMoveIntoAnotherNodeAndAnswerWhereTheyStand) {
    auto* layer = create<CEventDotCharacter>();
    scene->addChild(layer);
    layer->place(7, {100, 100}, CCharacter::DirectionNone);
    layer->place(9, {40, 100}, CCharacter::DirectionNone);
    layer->place(1, {600, 100}, CCharacter::DirectionNone);
    EXPECT_EQ(layer->getCharacterIDs(), (std::vector<unsigned>{7, 9, 1}));

    CJobCharacter* job9 = layer->getJobCharacterWithCharacterID(9);
    Ref<Node> walker9(layer->findCharacter(9));
    layer->remove(9);
    EXPECT_EQ(layer->getCharacterIDs(), (std::vector<unsigned>{7, 1}));
    EXPECT_EQ(walker9->parent(), nullptr);
    EXPECT_EQ(layer->findCharacter(9), nullptr);
    EXPECT_EQ(std::count_if(layer->children().begin(), layer->children().end(),
                            [&](const auto& child) { return child.get() == job9; }),
              0);

    struct Case {
        float x;
        bool inScreen;
    };
    for (const Case& test : {Case{59, false}, Case{60, true}, Case{320, true}, Case{580, true}, Case{581, false}}) {
        layer->place(7, {test.x, 100}, CCharacter::DirectionNone);
        EXPECT_EQ(layer->isCharacterInScreen(7), test.inScreen) << test.x;
    }
    EXPECT_FALSE(layer->isCharacterInScreen(42));  // never made

    auto* other = create<Node>();
    other->setPosition({0, 300});
    scene->addChild(other);
    layer->place(7, {100, 100}, CCharacter::DirectionNone);
    layer->setup(2, other, {50, 20});
    EXPECT_EQ(layer->getKind(), 2u);
    EXPECT_EQ(layer->findCharacter(7)->parent(), other);
    EXPECT_EQ(layer->getJobCharacterWithCharacterID(7)->parent(), other);
    EXPECT_EQ(layer->getCharacterPositionWithCharacterID(7), glm::vec2(150, 120));
    layer->place(1, {10, 10}, CCharacter::DirectionNone);
    EXPECT_EQ(layer->getCharacterPositionWithCharacterID(1), glm::vec2(60, 30));
    layer->place(3, {0, 0}, CCharacter::DirectionNone);  // made after the move: in the new node too
    EXPECT_EQ(layer->findCharacter(3)->parent(), other);
    EXPECT_EQ(layer->getCharacterPositionWithCharacterID(99), glm::vec2(50, 20));
    frames(8);
    EXPECT_EQ(layer->findCharacter(7)->zOrder(), -120);  // depth order in the node they stand in

    // The figures go with the layer that made them.
    Ref<Node> walker7(layer->findCharacter(7));
    layer->removeFromParent();
    frames(1);
    EXPECT_EQ(walker7->parent(), nullptr);
}

// A bubble, a heart and a balloon appear over whichever figure is shown: the walker, or the job figure acting.
TEST_F(EventActorsTest, BubblesHeartsAndBalloonsGoOverTheFigureShown) {
    const unsigned job = pictureJob();
    ASSERT_NE(job, 0u);
    auto* layer = create<CEventDotCharacter>();
    scene->addChild(layer);
    layer->place(7, {320, 200}, CCharacter::DirectionDown);
    int spoken = 0;
    layer->popMessage(7, "いらっしゃい", 1.0f, 80, [&] { ++spoken; });
    CMovableCharacter* walker = layer->findCharacter(7);
    EXPECT_EQ(bubbleText(*walker), "いらっしゃい");
    ASSERT_NE(childOf<CCharacterMessagePop>(*walker), nullptr);
    EXPECT_EQ(childOf<CCharacterMessagePop>(*walker)->position(), glm::vec2(0, 80));
    const float took = secondsUntil([&] { return spoken > 0; }, 2);
    EXPECT_NEAR(took, 1.0f + CCharacterMessagePop::kShrinkSeconds, 3 * kFrame);

    layer->showHeartEffect(7);
    auto* hearts = childOf<ParticleSystem>(*walker);
    ASSERT_NE(hearts, nullptr);
    EXPECT_FLOAT_EQ(hearts->y(), walker->getScaledHeight() / 2);

    layer->startJobAction(7, job, 1, nullptr);
    CJobCharacter* acting = layer->getJobCharacterWithCharacterID(7);
    layer->emotion(7, CEventDotCharacter::EmotionFun, nullptr);
    layer->popMessage(7, "よいしょ", 1.0f, 80, nullptr);
    EXPECT_NE(addedSprite(*acting, {acting->getSprite()}), nullptr);  // the balloon
    EXPECT_EQ(addedSprite(*walker, {walker->getSprite(), walker->getShadow()}), nullptr);
    EXPECT_EQ(bubbleText(*acting), "よいしょ");
}

// Props move at the speed of their kind, or jump in half a second, half as high as they climb.
TEST_F(EventActorsTest, PropsMoveForAsLongAsTheirKindAndDistanceSay) {
    struct Case {
        CEventSprite::MoveKind kind;
        glm::vec2 target;
        float seconds;
    };
    const Case cases[] = {
        {CEventSprite::MoveLinear, {300, 0}, 3.0f}, {CEventSprite::MoveIn, {0, 300}, 1.0f},
        {CEventSprite::MoveOut, {600, 0}, 2.0f},    {CEventSprite::MoveInOut, {0, 400}, 2.0f},
        {CEventSprite::MoveJump, {500, 80}, 0.5f},
    };
    for (const Case& test : cases) {
        auto* props = create<CEventSprite>();
        scene->addChild(props);
        int arrived = 0;
        props->move("伝説の実", test.target, test.kind, [&] { ++arrived; });  // never placed: moves from (0, 0)
        Sprite* fruit = props->getSpriteWithName("伝説の実");
        float midway = 0;
        int frame = 0;
        const float took = secondsUntil(
            [&] {
                if (frame++ == int(std::lround(test.seconds / 2 / kFrame))) midway = fruit->y();
                return arrived > 0;
            },
            5);
        EXPECT_NEAR(took, test.seconds, 2 * kFrame) << test.kind;
        EXPECT_EQ(fruit->position(), test.target) << test.kind;
        if (test.kind == CEventSprite::MoveJump) {
            // Half-way up the climb, plus a lift of half the climb.
            EXPECT_NEAR(midway, test.target.y / 2 + test.target.y / 2, 2);
        }
        props->removeFromParent();
    }
    auto* props = create<CEventSprite>();
    scene->addChild(props);
    props->place("小鳥", {100, 200}, 2);
    props->place("小鳥", {0, 0}, 0);
    EXPECT_EQ(props->getSpriteWithName("小鳥")->position(), glm::vec2(100, 200));
    EXPECT_EQ(props->getSpriteWithName("小鳥")->scale(), 0);
}

// The bird beats its wings; the kitchen car stands on the stage with its front turning, not in the prop layer.
TEST_F(EventActorsTest, TheBirdAndTheKitchenCarAnimateForEver) {
    SpriteFrameCache::instance().addAtlas("homeAtlas");
    auto* stage = create<Node>();
    scene->addChild(stage);
    auto* props = create<CEventSprite>();
    stage->addChild(props, 1);
    Sprite* bird = props->getSpriteWithName("小鳥");
    EXPECT_EQ(bird->parent(), props);
    std::set<const SpriteFrame*> wings;
    for (int frame = 0; frame < 120; ++frame, frames(1)) wings.insert(bird->spriteFrame());
    EXPECT_EQ(wings.size(), 2u);

    Sprite* car = props->getSpriteWithName("キッチンカー");
    EXPECT_EQ(car->parent(), stage);
    EXPECT_EQ(stage->childByTag(CEventSprite::kKitchenCarTag), car);
    auto* front = childOf<Sprite>(*car);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->position(), car->contentSize() / 2.0f);
    std::set<const SpriteFrame*> turns;
    for (int frame = 0; frame < 120; ++frame, frames(1)) turns.insert(front->spriteFrame());
    EXPECT_EQ(turns.size(), 4u);
}

// The slideshow of a character with stills 2, 3 and 4 on a 640-wide screen: pages 2 and 3, each step 10 s; the
// last still closes the strip and is no page. With fewer stills there are fewer pages, or none.
TEST_F(EventActorsTest, TheEpilogueSlideshowStepsOneScreenInTenSecondsPerPage) {
    const CCharacterData character = DatabaseCharacter()->getDataWithNo(1);
    ASSERT_TRUE(TextureCache::exists("eventstill_1_4.png")) << "stills not baked";
    struct Case {
        unsigned stills;
        unsigned pages;
    };
    for (const Case& test : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
        auto* slideshow = CEpilogueBackground::create();
        scene->addChild(slideshow);
        slideshow->setup(character, [&](const std::string& name) {
            for (unsigned number = 2; number < 2 + test.stills; ++number)
                if (name == "eventstill_1_" + std::to_string(number) + ".png") return TextureCache::exists(name);
            return false;
        });
        EXPECT_EQ(slideshow->getPageCount(), test.pages) << test.stills;
        EXPECT_EQ(slideshow->getPageNames().size(), test.pages) << test.stills;
        EXPECT_EQ(slideshow->getStrip()->children().size(), test.pages) << test.stills;
        EXPECT_EQ(slideshow->getStrip()->x(), 640) << test.stills;
        EXPECT_EQ(slideshow->getState(), CEpilogueBackground::StateIdle);
        for (unsigned step = 1; step <= test.pages; ++step) {
            slideshow->nextFrame();
            slideshow->nextFrame();  // a step while moving is ignored
            EXPECT_EQ(slideshow->getState(), CEpilogueBackground::StateMoving);
            int waited = 0;
            slideshow->waitForMoving([&] { ++waited; });
            const float took = secondsUntil([&] { return waited > 0; }, 12);
            // Tested every 0.5 s: the wait ends at the first test after the 10 s step.
            EXPECT_GE(took, CEpilogueBackground::kStepSeconds);
            EXPECT_LE(took, CEpilogueBackground::kStepSeconds + CEpilogueBackground::kWaitInterval + 2 * kFrame);
            EXPECT_EQ(slideshow->getCurrentPage(), step);
            EXPECT_NEAR(slideshow->getStrip()->x(), 640.0f * float(1 - int(step)), 0.01f);
        }
        slideshow->nextFrame();  // past the last page: nothing
        EXPECT_EQ(slideshow->getState(), CEpilogueBackground::StateIdle);
        EXPECT_EQ(slideshow->getCurrentPage(), test.pages);
        int waited = 0;
        slideshow->waitForMoving([&] { ++waited; });
        EXPECT_EQ(waited, 1);  // idle: at once
        slideshow->removeFromParent();
    }
    // The first page is the character's still 2, just right of the screen, over the backdrop.
    auto* slideshow = CEpilogueBackground::create();
    scene->addChild(slideshow);
    slideshow->setup(1);
    EXPECT_EQ(slideshow->getCharacter().getNo(), 1u);
    EXPECT_EQ(slideshow->getPageNames(), (std::vector<std::string>{"eventstill_1_2.png", "eventstill_1_3.png"}));
}

// A later wait replaces an earlier one: only the last completion runs.
TEST_F(EventActorsTest, ASecondWaitOnTheSlideshowReplacesTheFirst) {
    auto* slideshow = CEpilogueBackground::create();
    scene->addChild(slideshow);
    slideshow->setup(1);
    ASSERT_GT(slideshow->getPageCount(), 0u);
    slideshow->nextFrame();
    int first = 0, second = 0;
    slideshow->waitForMoving([&] { ++first; });
    slideshow->waitForMoving([&] { ++second; });
    frames(int(11 / kFrame));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
