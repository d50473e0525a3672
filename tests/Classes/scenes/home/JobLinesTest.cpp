#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "Classes/common/WindowFixture.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

constexpr unsigned kJobsPerChef = 6;
constexpr unsigned kStandInFrames = 6;
constexpr float kStep = 0.05f;
constexpr float kLongestGroupSeconds = 300;
constexpr glm::vec2 kStandInSize{70, 64};
constexpr const char* kBakedProbe = "chara1/chara1_0_demo1_act1_0.png";

// A frame of a page that is never drawn, as large as an act's canvas.
void addFrame(const std::string& name) {
    auto* frame = engine::create<engine::SpriteFrame>("page.png", engine::Rect{0, 0, kStandInSize.x, kStandInSize.y},
                                                      glm::vec2(0, 0), kStandInSize, 1.0f);
    engine::SpriteFrameCache::instance().addFrame(name, frame);
}

// One group of job lines: chef, job No., side, action and group.
using Key = std::tuple<unsigned, unsigned, unsigned, unsigned, unsigned>;

// A bubble as it was seen over the figure.
struct Shown {
    std::string text;
    glm::vec2 point;
};

// The job player with the figures the square uses, and the baked acts when they are there.
class JobLinesTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
        engine::SpriteFrameCache::instance().addAtlas("characterAtlas");
    }
    void TearDown() override {
        Savedata()->initialize();
        WindowTest::TearDown();
    }
    // Stand-in frames for every act when the acts were not baked; once they are, the baked ones are tested.
    static void ensureAct(const CJobData& job, CJobCharacter::CharacterKind kind, unsigned action, unsigned frames) {
        auto& cache = engine::SpriteFrameCache::instance();
        if (cache.contains(kBakedProbe)) return;
        const unsigned chef = job.getCategory();
        const unsigned partner = DatabaseMainCharacter()->getDataWithCategory(ShopCategory(chef)).getPartnerNo();
        const bool joint = job.getJobType() == CJobData::JobTypeJoint;
        const unsigned first = kind == CJobCharacter::CharacterSub ? partner : chef;
        const unsigned other = joint ? (kind == CJobCharacter::CharacterSub ? chef : partner) : 0;
        for (unsigned index = 0; index < std::max(frames, kStandInFrames); ++index)
            addFrame(
                fmt::format("chara{}/chara{}_{}_demo{}_act{}_{}.png", chef, first, other, job.getNo(), action, index));
    }
    // The bubble now showing over the figure, if any.
    static CCharacterMessagePop* bubbleOf(CJobCharacter* figure) {
        for (const auto& child : figure->getSprite()->children())
            if (auto* bubble = dynamic_cast<CCharacterMessagePop*>(child.get()); bubble && bubble->isShowing())
                return bubble;
        return nullptr;
    }
};

// Every group of job lines plays to its end in the real player: each line shows once, in order, over the head of
// its speaker, who is one of the job's cast, and the figure never freezes on a frame its act does not have.
TEST_F(JobLinesTest, EveryGroupPlaysToItsEndWithEachLineOverItsSpeakersHead) {
    std::map<Key, std::vector<CJobEventData>> groups;
    for (const CJobEventData& row : DatabaseJobEvent()->getAllData())
        groups[{row.getChef(), row.getJobNo(), row.getMainSub(), row.getAction(), row.getGroup()}].push_back(row);
    ASSERT_FALSE(groups.empty());
    for (const auto& [key, listed] : groups) {
        const auto [chef, jobNo, side, action, group] = key;
        const std::string where = fmt::format("chef {} job {} side {} action {} group {}", chef, jobNo,
                                              side == 1 ? "main" : "partner", action, group);
        const CJobData job = DatabaseJob()->getDataWithID((chef - 1) * kJobsPerChef + jobNo);
        const auto kind = CJobCharacter::CharacterKind(side);
        const auto rows = DatabaseJobEvent()->getScriptWithParameter(chef, jobNo, side, action, group);
        ASSERT_EQ(rows.size(), listed.size()) << where;
        unsigned lastFrame = 0;
        for (const auto& row : rows) lastFrame = std::max(lastFrame, row.getFrame());
        ensureAct(job, kind, action, lastFrame);

        engine::Ref<CJobCharacter> figure(CJobCharacter::create());
        figure->setPosition({320, 300});
        scene->addChild(figure.get());
        figure->setup(job.getID(), kind);
        figure->play(action, false);
        ASSERT_GT(figure->getFrameCount(), 0u) << where;
        EXPECT_LE(lastFrame, figure->getFrameCount()) << where << ": a line past the act's last frame";
        figure->attachScript(rows);

        std::vector<Shown> shown;
        // Held, so that a new bubble is never taken for the old one at its address.
        engine::Ref<engine::Node> last;
        for (float time = 0; time < kLongestGroupSeconds; time += kStep) {
            CCharacterMessagePop* bubble = bubbleOf(figure.get());
            if (bubble && bubble != last.get())
                shown.push_back({bubble->node()->label()->string(), bubble->position()});
            if (bubble) last = bubble;
            if (!figure->isScriptAttached() && !bubble) break;
            director.step(kStep);
        }
        EXPECT_FALSE(figure->isScriptAttached()) << where << ": the lines never ended";
        ASSERT_EQ(shown.size(), rows.size()) << where;

        const CMainCharacterData cast = DatabaseMainCharacter()->getDataWithCategory(ShopCategory(chef));
        const std::string partner = DatabaseCharacter()->getDataWithNo(cast.getPartnerNo()).getName();
        const glm::vec2 canvas = figure->getSprite()->contentSize();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const CJobEventData& row = rows[index];
            const std::string line = fmt::format("{} line {} ({})", where, index + 1, row.getSpeaker());
            EXPECT_EQ(shown[index].text, row.getMessage()) << line;
            const glm::vec2 point = CJobCharacter::getMessagePopPoint(chef, jobNo, action, row.getSpeaker());
            EXPECT_EQ(shown[index].point, point) << line;
            const bool chefSpeaks = row.getSpeaker() == cast.getName();
            EXPECT_TRUE(chefSpeaks || row.getSpeaker() == partner || row.getSpeaker() == "チューベローズ" ||
                        row.getSpeaker() == "ロボット")
                << line << ": not one of the job's cast";
            EXPECT_NE(point, glm::vec2(0, 0)) << line << ": no place for this speaker";
            EXPECT_TRUE(point.x > 0 && point.x < canvas.x && point.y > 0 && point.y < canvas.y)
                << line << ": the bubble stands off the picture";
            // A solo job's shared canvas has the chef on the left and the partner on the right.
            if (job.getJobType() == CJobData::JobTypeSolo && (chefSpeaks || row.getSpeaker() == partner)) {
                EXPECT_EQ(point.x < canvas.x / 2, chefSpeaks) << line << ": over the other head";
            }
        }
        figure->removeFromParent();
    }
}

}  // namespace
