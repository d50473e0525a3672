#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A value with its random spread: each particle takes value + variance * r, r uniform in [-1, 1].
struct Varied {
    float value = 0;
    float variance = 0;
};

// Colour channels from 0 to 1, spread like Varied.
struct VariedColor {
    glm::vec4 value{1, 1, 1, 1};
    glm::vec4 variance{0, 0, 0, 0};
};

enum class EmitterMode { Gravity, Radius };

// Where live particles belong: Free ones stay where they were emitted on the screen, Relative ones move with the
// emitter's parent, Grouped ones with the emitter itself.
enum class ParticlePositionType { Free, Relative, Grouped };

// Everything a particle file says (format in docs/architecture.md, "Particles").
struct ParticleConfig {
    static constexpr float kSameAsStart = -1;
    static constexpr float kEndless = -1;

    EmitterMode mode = EmitterMode::Gravity;
    std::size_t maxParticles = 100;
    float duration = kEndless;  // seconds of emission
    float emissionRate = 0;     // particles per second; 0 takes maxParticles / life
    Varied life{1, 0};
    Varied angle{90, 0};  // degrees, counter-clockwise from +x
    glm::vec2 sourceVariance{0, 0};
    Varied startSize{16, 0}, endSize{kSameAsStart, 0};
    Varied startSpin, endSpin;  // degrees, clockwise
    VariedColor startColor, endColor;
    // Gravity mode
    glm::vec2 gravity{0, 0};
    Varied speed{0, 0}, radialAcceleration, tangentialAcceleration;
    // Radius mode
    Varied startRadius, endRadius{kSameAsStart, 0}, rotatePerSecond;

    std::string texture;  // a frame name, else a loose picture; empty draws plain squares
    BlendMode blend = BlendMode::Normal;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Reads a particle file's text; on a fault answers false with "file:line: what" in error.
    static bool parse(const std::string& text, const std::string& fileName, ParticleConfig& config, std::string* error);
};

// An emitter of textured quads, drawn in one batch. It emits while active (for its duration, or for ever), and
// after stopSystem the live particles play out; with auto-removal it leaves its parent when the last one dies.
class ParticleSystem : public Node {
public:
    bool init() override { return initWithConfig(ParticleConfig{}); }
    // Null from create when the file is missing or malformed (which is reported with file and line).
    bool initWithFile(const std::string& fileName);
    bool initWithConfig(const ParticleConfig& config);
    static ParticleSystem* createWithFile(const std::string& fileName) { return create<ParticleSystem>(fileName); }
    bool init(const std::string& fileName) { return initWithFile(fileName); }

    ParticleConfig& config() { return mConfig; }
    const ParticleConfig& config() const { return mConfig; }

    // The picture of every particle, replacing the file's.
    void setTexture(Texture* texture);
    void setTextureFrame(SpriteFrame* frame);
    bool setTexture(const std::string& name);
    Texture* texture() const;

    void stopSystem();
    // Starts emitting again from the beginning, dropping live particles.
    void resetSystem();
    bool isActive() const { return mActive; }
    std::size_t particleCount() const { return mParticles.size(); }
    void setAutoRemoveOnFinish(bool remove) { mAutoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return mAutoRemove; }
    void setPositionType(ParticlePositionType type) { mConfig.positionType = type; }
    ParticlePositionType positionType() const { return mConfig.positionType; }
    void setDuration(float seconds) { mConfig.duration = seconds; }
    void setEmissionRate(float perSecond) { mConfig.emissionRate = perSecond; }
    void setBlendMode(BlendMode blend) { mConfig.blend = blend; }

    float startSize() const { return mConfig.startSize.value; }
    float startSizeVariance() const { return mConfig.startSize.variance; }
    float endSize() const { return mConfig.endSize.value; }
    float endSizeVariance() const { return mConfig.endSize.variance; }
    void setStartSize(float size) { mConfig.startSize.value = size; }
    void setStartSizeVariance(float variance) { mConfig.startSize.variance = variance; }
    void setEndSize(float size) { mConfig.endSize.value = size; }
    void setEndSizeVariance(float variance) { mConfig.endSize.variance = variance; }

    void setSeed(unsigned seed) { mRandom.seed(seed); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    struct Particle {
        glm::vec2 position;  // from its origin
        glm::vec2 origin;    // where the emitter was, in the space of the position type
        glm::vec4 color, colorStep;
        float size, sizeStep;
        float rotation, rotationStep;
        float timeToLive;
        // Gravity mode
        glm::vec2 velocity;
        float radialAcceleration, tangentialAcceleration;
        // Radius mode
        float angle, angleStep, radius, radiusStep;
    };
    float spread(const Varied& varied);
    void emit();
    glm::vec2 emitterOrigin() const;

    ParticleConfig mConfig;
    Ref<SpriteFrame> mFrame;
    Ref<Texture> mTexture;
    std::vector<Particle> mParticles;
    std::vector<Vertex> mVertices;
    std::mt19937 mRandom{0x5eed};
    bool mActive = true;
    bool mAutoRemove = false;
    float mElapsed = 0;
    float mEmitDebt = 0;
};

}  // namespace engine
