/*
 * Runs the particle system from two sources: XML text written to a scratch folder and loaded by
 * name, and configurations built in code. Systems join the fixture's scene, frames() advances
 * time, and the tests then read the particle count, the parent link or what was drawn. Most
 * drawing checks visit the scene with a RecordingRenderer, so the exact quad corners can be
 * compared, while the last test reads real pixels. The expected counts and positions rest on
 * frames of 1/60 second, so changing a rate, a life or a frame number means working the sums
 * again.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Emission of 20 a second for 0.5 s gives about 10 particles, well under the 50 slots. With a life
// variance of 0 each lives exactly 0.5 s, so the last one is gone about 1 s after the start.
constexpr const char* kFountain = R"(<particles mode="gravity" maxParticles="50" duration="0.5" emissionRate="20"
           texture="white" blend="additive" positionType="grouped" gravity="0,-100" sourceVariance="4,0">
  <life value="0.5" variance="0"/>
  <angle value="90" variance="10"/>
  <speed value="100" variance="20"/>
  <startSize value="8" variance="2"/>
  <endSize value="2" variance="1"/>
  <startColor value="#FFFFFFFF" variance="#00000000"/>
  <endColor value="#FF000000"/>
</particles>)";

class ParticleSystemTest : public UiFixture {
protected:
    // Goes through a real file, so a test covers the lookup by bare name as well as the parsing. A
    // null result means that the load failed.
    ParticleSystem* fromText(const std::string& text, const std::string& name = "fountain.xml") {
        std::filesystem::create_directories(mFolder / "particles");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next line loads it.
        std::ofstream(mFolder / "particles" / name) << text;
        return ParticleSystem::createWithFile(name);
    }
    // One still particle of size 4 that lives long.
    static ParticleConfig still(ParticlePositionType type) {
        ParticleConfig config;
        config.maxParticles = 1;
        // A frame at this rate owes 100 / 60, about 1.7 particles, so the single slot fills at
        // once and the 100 s life keeps it filled.
        config.emissionRate = 100;
        config.life = {100, 0};
        config.startSize = {4, 0};
        config.positionType = type;
        return config;
    }
    // Corners 0 and 3 are diagonal opposites, so their midpoint is the centre whatever the size or
    // rotation of the quad.
    static glm::vec2 centre(const RecordingRenderer::Quad& quad) {
        return (quad.corners[0].position + quad.corners[3].position) * 0.5f;
    }
};

TEST_F(ParticleSystemTest, ReadsItsFileFormat) {
    auto* system = fromText(kFountain);
    ASSERT_NE(system, nullptr);
    const ParticleConfig& config = system->config();
    EXPECT_EQ(config.mode, EmitterMode::Gravity);
    EXPECT_EQ(config.maxParticles, 50u);
    EXPECT_EQ(config.blend, BlendMode::Additive);
    EXPECT_EQ(config.positionType, ParticlePositionType::Grouped);
    EXPECT_EQ(config.gravity, glm::vec2(0, -100));
    EXPECT_EQ(config.speed.variance, 20);
    // The digits run red, green, blue, alpha: #FF000000 is red with zero alpha, not opaque black.
    EXPECT_EQ(config.endColor.value, glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(system->startSize(), 8);
    EXPECT_EQ(system->startSizeVariance(), 2);
    EXPECT_EQ(system->endSize(), 2);
    EXPECT_EQ(system->endSizeVariance(), 1);
    system->setStartSize(12);
    system->setEndSizeVariance(0);
    EXPECT_EQ(system->startSize(), 12);
    EXPECT_EQ(system->endSizeVariance(), 0);
    EXPECT_NE(system->texture(), nullptr);
}

TEST_F(ParticleSystemTest, MalformedFilesNameTheirLineAndGiveNoSystem) {
    struct Case {
        const char* text;
        // The start expected of the error text. The unclosed tag pins just the file name, because
        // the line a parser blames for it is open to choice.
        const char* where;
    };
    const Case cases[] = {
        {"<particles>\n  <life value=\"x\"/>\n</particles>", "bad.xml:2:"},
        {"<particles mode=\"spiral\"/>", "bad.xml:1:"},
        {"<particles>\n\n  <sparkle/>\n</particles>", "bad.xml:3:"},
        {"<particles>\n<life value=\"1\"\n</particles>", "bad.xml:"},
        {"<emitter/>", "bad.xml:1:"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        ParticleConfig config;
        std::string error;
        // The same text is tried twice: parse() shows the message, and the load through a file
        // shows that the failure reaches the caller as null.
        EXPECT_FALSE(ParticleConfig::parse(each.text, "bad.xml", config, &error));
        // Searching backwards from position 0 can match only at the start, so this reads as "error
        // begins with where".
        EXPECT_EQ(error.rfind(each.where, 0), 0u) << error;
        EXPECT_EQ(fromText(each.text, "bad.xml"), nullptr);
    }
    EXPECT_EQ(ParticleSystem::createWithFile("absent.xml"), nullptr);
}

TEST_F(ParticleSystemTest, AFiniteEmitterStopsAndRemovesItselfWhenTheLastParticleDies) {
    Ref<ParticleSystem> system = fromText(kFountain);  // held here to see it leave
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // A quarter of a second at 20 a second gives about 5 particles; asking for more than 3 leaves
    // room for rounding.
    frames(15);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->particleCount(), 3u);
    // Now at 31 frames, about 0.52 s: emission is over, but particles born shortly before 0.5 s
    // still have most of their life left.
    frames(16);  // past the half second of emission
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->particleCount(), 0u);
    // At 71 frames, about 1.18 s, even the youngest has passed its 0.5 s. The Ref above keeps the
    // system readable once the scene has let go of it.
    frames(40);
    EXPECT_EQ(system->parent(), nullptr);
}

TEST_F(ParticleSystemTest, StoppingLetsLiveParticlesFinish) {
    ParticleConfig config = still(ParticlePositionType::Grouped);
    config.maxParticles = 10;
    config.life = {0.5f, 0};
    auto* system = create<ParticleSystem>();
    system->initWithConfig(config);
    scene->addChild(system);
    frames(10);
    const auto live = system->particleCount();
    EXPECT_EQ(live, 10u);  // 100 a second fill the ten slots
    system->stopSystem();
    frames(10);
    EXPECT_LE(system->particleCount(), live);
    // The slots were full after about 0.1 s, so those particles end near 0.6 s; this reaches 50
    // frames, about 0.83 s.
    frames(30);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->parent(), scene);  // no auto-removal asked for
    system->resetSystem();
    frames(2);
    EXPECT_GT(system->particleCount(), 0u);
}

// A Free particle stays where it was born, a Relative one follows the parent of the emitter, and a
// Grouped one follows both. For Grouped the birth point (110, 110) becomes (115, 110), then (115,
// 117).
TEST_F(ParticleSystemTest, PositionTypeDecidesWhatLiveParticlesFollow) {
    struct Case {
        ParticlePositionType type;
        glm::vec2 afterEmitterMoves, afterParentMoves;
    };
    // The emitter starts at (10, 10) inside a parent at (100, 100); then it moves by (5, 0), then the parent by (0, 7).
    const Case cases[] = {
        {ParticlePositionType::Free, {110, 110}, {110, 110}},
        {ParticlePositionType::Relative, {110, 110}, {110, 117}},
        {ParticlePositionType::Grouped, {115, 110}, {115, 117}},
    };
    for (const auto& each : cases) {
        auto* parent = create<Node>();
        parent->setPosition({100, 100});
        scene->addChild(parent);
        auto* system = create<ParticleSystem>();
        system->initWithConfig(still(each.type));
        system->setPosition({10, 10});
        parent->addChild(system);
        frames(2);
        ASSERT_EQ(system->particleCount(), 1u);

        // One recorder takes both visits, so quad 0 is the state after the emitter moved and quad
        // 1 the state after the parent moved too. No frame runs in between, so nothing but the
        // moves can shift the particle.
        RecordingRenderer renderer;
        system->setPosition({15, 10});
        scene->visit(renderer, Transform(1));
        parent->setPosition({100, 107});
        scene->visit(renderer, Transform(1));
        ASSERT_EQ(renderer.quads.size(), 2u);
        EXPECT_EQ(centre(renderer.quads[0]), each.afterEmitterMoves);
        EXPECT_EQ(centre(renderer.quads[1]), each.afterParentMoves);
        // Takes the system out along with its parent; otherwise the next case would record two
        // particles per visit.
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheEmitterAndGravityModeFalls) {
    struct Case {
        const char* what;
        std::function<void(ParticleConfig&)> set;
        glm::vec2 afterOneSecond;
    };
    const Case cases[] = {
        {"radius",
         [](ParticleConfig& c) {
             c.mode = EmitterMode::Radius;
             c.angle = {0, 0};
             c.startRadius = {20, 0};
             c.endRadius = {0, 0};  // over the life of 2 s: 10 after one second
             // A quarter turn in the second, at a radius of 10 by then, puts the particle at (0,
             // -10) from the emitter.
             c.rotatePerSecond = {90, 0};
         },
         {100, 90}},
        {"gravity",
         [](ParticleConfig& c) {
             c.angle = {0, 0};
             c.speed = {10, 0};
             // After one second x is 100 + 10 and y is 100 - 20 / 2 = 90.
             c.gravity = {0, -20};
         },
         {110, 90}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ParticleConfig config = still(ParticlePositionType::Grouped);
        config.life = {2, 0};
        config.emissionRate = 1000;  // the one particle is out in the first frame
        each.set(config);
        auto* system = create<ParticleSystem>();
        system->initWithConfig(config);
        system->setPosition({100, 100});
        scene->addChild(system);
        frames(60);  // it is emitted, and moves, in the first
        RecordingRenderer renderer;
        scene->visit(renderer, Transform(1));
        ASSERT_EQ(renderer.quads.size(), 1u);
        const glm::vec2 at = centre(renderer.quads[0]);
        // Motion added up frame by frame misses the exact curve a little: the fall of 10 comes out
        // between about 9.83 and 10.17, depending on whether speed or position is stepped first.
        EXPECT_NEAR(at.x, each.afterOneSecond.x, 0.5f);
        EXPECT_NEAR(at.y, each.afterOneSecond.y, 0.5f);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, DrawsAllParticlesInOneBatchWithTheReplacedTexture) {
    auto* system = fromText(kFountain);
    ASSERT_NE(system, nullptr);
    scene->addChild(system);
    frames(10);
    auto* replacement = SpriteFrameCache::instance().frame("grey");
    // Swapped while particles are alive, so the check below shows that those already emitted take
    // the new texture too.
    system->setTextureFrame(replacement);
    RecordingRenderer renderer;
    scene->visit(renderer, Transform(1));
    EXPECT_EQ(renderer.calls, std::vector<std::string>{"quads"});
    EXPECT_EQ(renderer.quads.size(), system->particleCount());
    EXPECT_EQ(renderer.quads[0].texture, replacement->texture());
    EXPECT_EQ(renderer.quads[0].blend, BlendMode::Additive);
}

TEST_F(ParticleSystemTest, AParticleLightsItsPixels) {
    Director::instance().setDesignSize({kSize, kSize});
    ParticleConfig config = still(ParticlePositionType::Grouped);
    config.startSize = {10, 0};
    config.startColor.value = {1, 0, 0, 1};
    // Equal start and end colours keep the expected pixel independent of the particle's age.
    config.endColor.value = {1, 0, 0, 1};
    config.texture = "white";
    auto* system = create<ParticleSystem>();
    system->initWithConfig(config);
    system->setPosition({32, 32});
    scene->addChild(system);
    frames(2);
    drawScene();
    // A size of 10 around 32 covers 27 to 37, so 32 is lit and 40 is background.
    EXPECT_EQ(pixel(32, 32), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(40, 32), (Color4B{0, 0, 0, 255}));
    // The Director is shared by the whole process, so the size is put back for later tests. The
    // checks above are EXPECTs, which do not return early and skip this.
    Director::instance().setDesignSize({640, 1136});
}

}  // namespace
}  // namespace engine::testing
