/*
 * Reads particle effects from XML and runs them: particles are emitted, moved, aged and drawn as
 * textured quads. A file passes through ParticleFileReader into a ParticleConfig, which
 * initWithConfig() stores before it restarts the system. In each update(), emit() turns the
 * config's values and variances into one particle's start values and per-second steps, and the
 * loop after it applies those steps. draw() then builds a quad for each visible particle and hands
 * them to the renderer in one call. Stopping ends emission only, so living particles play out
 * their time.
 */
#include "engine/render/ParticleSystem.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

// Reads one particle file, remembering the first fault with its line.
class ParticleFileReader {
public:
    // Only references are kept, so both strings must outlive the reader.
    ParticleFileReader(const std::string& text, const std::string& fileName) : mText(text), mFile(fileName) {}

    // Reading goes on after a fault, so config may be partly filled when this returns false.
    // Success simply means that no fault was recorded.
    bool read(ParticleConfig& config) {
        pugi::xml_document document;
        auto result = document.load_buffer(mText.data(), mText.size());
        if (!result) return fail(result.offset, fmt::format("not well-formed XML: {}", result.description()));
        auto root = document.document_element();
        if (std::string_view(root.name()) != "particles") return fail(root, "the root element must be <particles>");
        for (auto attribute : root.attributes()) rootAttribute(config, root, attribute);
        for (auto child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            element(config, child);
        }
        return mError.empty();
    }
    const std::string& error() const { return mError; }

private:
    bool fail(std::ptrdiff_t offset, const std::string& what) {
        if (!mError.empty()) return false;
        const auto end = mText.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(mText.size()));
        mError = fmt::format("{}:{}: {}", mFile, std::count(mText.begin(), end, '\n') + 1, what);
        return false;
    }
    bool fail(const pugi::xml_node& node, const std::string& what) { return fail(node.offset_debug(), what); }

    // The whole text must be a number: "5px", an empty string or a leading space is a fault. The
    // value returned after a fault does not matter, because the file is then rejected.
    float number(const pugi::xml_node& node, std::string_view name, std::string_view text) {
        float value = 0;
        auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (failure != std::errc() || end != text.data() + text.size() || text.empty())
            fail(node, fmt::format("{}=\"{}\" is not a number", name, text));
        return value;
    }
    // Splits at the first comma. Both halves go to number() as they are, so "1,2" is read but "1,
    // 2" fails on the space.
    glm::vec2 pair(const pugi::xml_node& node, std::string_view name, std::string_view text) {
        const auto comma = text.find(',');
        if (comma == std::string_view::npos) {
            fail(node, fmt::format("{}=\"{}\" needs two numbers x,y", name, text));
            return {0, 0};
        }
        return {number(node, name, text.substr(0, comma)), number(node, name, text.substr(comma + 1))};
    }
    glm::vec4 color(const pugi::xml_node& node, std::string_view name, std::string_view text) {
        const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                                std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c); });
        if (!wellFormed) {
            fail(node, fmt::format("{}=\"{}\" is not a colour #RRGGBB or #RRGGBBAA", name, text));
            return {1, 1, 1, 1};
        }
        // Two hex digits become 0 to 1: "80" is 128, which gives about 0.5. The digits were
        // checked above, so the result of from_chars needs no look.
        auto channel = [&](std::size_t at) {
            unsigned value = 0;
            std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
            return float(value) / 255;
        };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }

    void rootAttribute(ParticleConfig& config, const pugi::xml_node& root, const pugi::xml_attribute& attribute) {
        const std::string_view name = attribute.name(), text = attribute.value();
        if (name == "mode") {
            if (text != "gravity" && text != "radius") fail(root, "mode must be gravity or radius");
            config.mode = text == "radius" ? EmitterMode::Radius : EmitterMode::Gravity;
        } else if (name == "maxParticles") {
            // Negative numbers become 0 and fractions are cut off, since the count is unsigned.
            config.maxParticles = std::size_t(std::max(0.0f, number(root, name, text)));
        } else if (name == "duration") {
            config.duration = number(root, name, text);
        } else if (name == "emissionRate") {
            config.emissionRate = number(root, name, text);
        } else if (name == "texture") {
            config.texture = text;
        } else if (name == "blend") {
            if (text != "normal" && text != "additive") fail(root, "blend must be normal or additive");
            config.blend = text == "additive" ? BlendMode::Additive : BlendMode::Normal;
        } else if (name == "positionType") {
            static const std::map<std::string_view, ParticlePositionType> kTypes{
                {"free", ParticlePositionType::Free},
                {"relative", ParticlePositionType::Relative},
                {"grouped", ParticlePositionType::Grouped}};
            auto found = kTypes.find(text);
            if (found == kTypes.end())
                fail(root, "positionType must be free, relative or grouped");
            else
                config.positionType = found->second;
        } else if (name == "gravity") {
            config.gravity = pair(root, name, text);
        } else if (name == "sourceVariance") {
            config.sourceVariance = pair(root, name, text);
        } else {
            fail(root, fmt::format("<particles> has no attribute {}", name));
        }
    }

    void element(ParticleConfig& config, const pugi::xml_node& node) {
        const std::string_view name = node.name();
        // Built anew on each call because it points into this config; a static map would keep
        // pointing into the first one.
        const std::map<std::string_view, Varied*> values{
            {"life", &config.life},
            {"angle", &config.angle},
            {"startSize", &config.startSize},
            {"endSize", &config.endSize},
            {"startSpin", &config.startSpin},
            {"endSpin", &config.endSpin},
            {"speed", &config.speed},
            {"radialAcceleration", &config.radialAcceleration},
            {"tangentialAcceleration", &config.tangentialAcceleration},
            {"startRadius", &config.startRadius},
            {"endRadius", &config.endRadius},
            {"rotatePerSecond", &config.rotatePerSecond},
        };
        if (auto found = values.find(name); found != values.end()) {
            for (auto attribute : node.attributes()) {
                // An attribute that is left out keeps the default from ParticleConfig.
                const std::string_view key = attribute.name();
                if (key == "value")
                    found->second->value = number(node, key, attribute.value());
                else if (key == "variance")
                    found->second->variance = number(node, key, attribute.value());
                else
                    fail(node, fmt::format("<{}> has no attribute {}", name, key));
            }
            return;
        }
        if (name == "startColor" || name == "endColor") {
            VariedColor& target = name == "startColor" ? config.startColor : config.endColor;
            for (auto attribute : node.attributes()) {
                const std::string_view key = attribute.name();
                if (key == "value")
                    target.value = color(node, key, attribute.value());
                else if (key == "variance")
                    target.variance = color(node, key, attribute.value());
                else
                    fail(node, fmt::format("<{}> has no attribute {}", name, key));
            }
            return;
        }
        fail(node, fmt::format("no element <{}> in a particle file", name));
    }

    const std::string& mText;
    const std::string& mFile;
    std::string mError;
};

}  // namespace

bool ParticleConfig::parse(const std::string& text, const std::string& fileName, ParticleConfig& config,
                           std::string* error) {
    ParticleFileReader reader(text, fileName);
    // Read into a scratch config, so the caller's stays untouched when the file has a fault.
    ParticleConfig read;
    if (!reader.read(read)) {
        if (error) *error = reader.error();
        return false;
    }
    config = read;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& fileName) {
    auto path = FileUtils::instance().findAsset(fileName);
    auto text = path ? FileUtils::readFile(*path) : std::nullopt;
    if (!text) {
        Diagnostics::reportMissing(MissingKind::Particles, fileName);
        return false;
    }
    ParticleConfig config;
    std::string error;
    if (!ParticleConfig::parse(*text, fileName, config, &error)) {
        logError("particles {}", error);
        Diagnostics::reportMissing(MissingKind::Particles, error);
        return false;
    }
    return initWithConfig(config);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    mConfig = config;
    mParticles.clear();
    mParticles.reserve(config.maxParticles);
    // A missing picture is reported but does not fail the setup; the particles still run.
    if (!config.texture.empty() && !setTexture(config.texture))
        Diagnostics::reportMissing(MissingKind::Picture, config.texture);
    resetSystem();
    return true;
}

// Clears the frame, as setTextureFrame() clears the texture: at most one of them is set, and
// texture() relies on that by asking the frame first.
void ParticleSystem::setTexture(Texture* texture) {
    mTexture = texture;
    mFrame = nullptr;
}

void ParticleSystem::setTextureFrame(SpriteFrame* frame) {
    mFrame = frame;
    mTexture = nullptr;
}

// A sprite frame wins over a texture of the same name. If neither is found, the former picture
// stays in place.
bool ParticleSystem::setTexture(const std::string& name) {
    if (auto* frame = SpriteFrameCache::instance().frame(name)) {
        setTextureFrame(frame);
        return true;
    }
    if (auto* texture = TextureCache::instance().texture(name)) {
        setTexture(texture);
        return true;
    }
    return false;
}

Texture* ParticleSystem::texture() const { return mFrame ? mFrame->texture() : mTexture.get(); }

// Living particles are left to update(), which ages them out and then removes the node if
// mAutoRemove is set.
void ParticleSystem::stopSystem() {
    mActive = false;
    mElapsed = mConfig.duration;
    mEmitDebt = 0;
}

// Unlike stopSystem(), this also drops the living particles at once.
void ParticleSystem::resetSystem() {
    mActive = true;
    mElapsed = 0;
    mEmitDebt = 0;
    mParticles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Picks evenly around the value: 2 with variance 0.5 gives 1.5 to 2.5.
float ParticleSystem::spread(const Varied& varied) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return varied.value + varied.variance * unit(mRandom);
}

// The space of the result depends on the position type: world, parent or the node's own. draw()
// undoes exactly this choice, so change the two together.
glm::vec2 ParticleSystem::emitterOrigin() const {
    switch (mConfig.positionType) {
        case ParticlePositionType::Free:
            return convertToWorldSpace({0, 0});
        case ParticlePositionType::Relative:
            return position();
        case ParticlePositionType::Grouped:
            break;
    }
    return {0, 0};
}

void ParticleSystem::emit() {
    const ParticleConfig& c = mConfig;
    Particle p{};
    // The steps below divide by the lifetime, so it must stay above zero.
    p.timeToLive = std::max(0.0001f, spread(c.life));
    p.position = {spread({0, c.sourceVariance.x}), spread({0, c.sourceVariance.y})};
    // Fixed at birth: a free or relative particle does not follow the emitter when that moves
    // later.
    p.origin = emitterOrigin();

    auto color = [&](const VariedColor& varied) {
        glm::vec4 result;
        for (int channel = 0; channel < 4; ++channel)
            result[channel] = std::clamp(spread({varied.value[channel], varied.variance[channel]}), 0.0f, 1.0f);
        return result;
    };
    p.color = color(c.startColor);
    // Change per second, so that the end colour is reached as life runs out: alpha from 1 to 0
    // over 2 seconds is a step of -0.5.
    p.colorStep = (color(c.endColor) - p.color) / p.timeToLive;

    p.size = std::max(0.0f, spread(c.startSize));
    // The marker stands for the size this particle drew, variance included, so there is no change
    // at all. Drawing an end size separately would make it grow or shrink.
    p.sizeStep = c.endSize.value == ParticleConfig::kSameAsStart
                     ? 0
                     : (std::max(0.0f, spread(c.endSize)) - p.size) / p.timeToLive;
    p.rotation = spread(c.startSpin);
    p.rotationStep = (spread(c.endSpin) - p.rotation) / p.timeToLive;

    const float angle = spread(c.angle) * kRadiansPerDegree;
    if (c.mode == EmitterMode::Gravity) {
        p.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * spread(c.speed);
        p.radialAcceleration = spread(c.radialAcceleration);
        p.tangentialAcceleration = spread(c.tangentialAcceleration);
    } else {
        p.radius = spread(c.startRadius);
        p.radiusStep =
            c.endRadius.value == ParticleConfig::kSameAsStart ? 0 : (spread(c.endRadius) - p.radius) / p.timeToLive;
        p.angle = angle;
        p.angleStep = spread(c.rotatePerSecond) * kRadiansPerDegree;
        // Replaces the position drawn from sourceVariance, which therefore has no effect in radius
        // mode. Angle 0 with radius 10 starts at (-10, 0).
        p.position = {-std::cos(angle) * p.radius, -std::sin(angle) * p.radius};
    }
    mParticles.push_back(p);
}

void ParticleSystem::update(float dt) {
    // removeFromParent() at the end may drop the last other reference while this method is still
    // running.
    Ref<ParticleSystem> keepAlive(this);
    if (mActive) {
        const float life = std::max(mConfig.life.value, 0.0001f);
        // Without a rate of its own, the system emits just fast enough to stay full: 100 particles
        // living 2 seconds make 50 a second.
        const float rate = mConfig.emissionRate > 0 ? mConfig.emissionRate : float(mConfig.maxParticles) / life;
        if (rate > 0) {
            const float interval = 1 / rate;
            mEmitDebt += dt;
            // Time left over is carried to the next frame. At 50 a second the interval is 0.02, so
            // a frame of 0.05 emits two and keeps 0.01.
            while (mParticles.size() < mConfig.maxParticles && mEmitDebt >= interval) {
                emit();
                mEmitDebt -= interval;
            }
            // While the system is full, unused time would pile up and come out as a burst once
            // places free up, so at most one interval is kept.
            if (mParticles.size() >= mConfig.maxParticles) mEmitDebt = std::min(mEmitDebt, interval);
        }
        mElapsed += dt;
        if (mConfig.duration != ParticleConfig::kEndless && mElapsed >= mConfig.duration) stopSystem();
    }

    // Particles emitted just above are aged by the full dt too.
    for (std::size_t index = 0; index < mParticles.size();) {
        Particle& p = mParticles[index];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, and index stays put so that it gets its own update
            // in this pass. Removal is cheap this way, but the order of particles, and so of
            // drawing, is not kept.
            p = mParticles.back();
            mParticles.pop_back();
            continue;
        }
        if (mConfig.mode == EmitterMode::Gravity) {
            glm::vec2 radial{0, 0};
            // Position is relative to the particle's origin, so this points away from the emitter.
            // At exactly (0, 0) there is no direction, and normalizing would give NaN.
            if (p.position != glm::vec2(0, 0)) radial = glm::normalize(p.position);
            const glm::vec2 tangential = glm::vec2(-radial.y, radial.x) * p.tangentialAcceleration;
            p.velocity += (radial * p.radialAcceleration + tangential + mConfig.gravity) * dt;
            // Uses the velocity just changed above; swapping the two steps would alter every path
            // slightly.
            p.position += p.velocity * dt;
        } else {
            p.angle += p.angleStep * dt;
            p.radius += p.radiusStep * dt;
            // Same formula as in emit(), so the first step carries on from the starting point
            // without a jump.
            p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color += p.colorStep * dt;
        p.size = std::max(0.0f, p.size + p.sizeStep * dt);
        p.rotation += p.rotationStep * dt;
        ++index;
    }

    // Waits for the last particle, so an effect that removes itself is not cut off when emission
    // ends.
    if (!mActive && mParticles.empty() && mAutoRemove && parent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Transform& transform) {
    if (mParticles.empty()) return;
    // Each type's origins are in some space; this takes them to the screen.
    Transform toScreen = transform;
    if (mConfig.positionType == ParticlePositionType::Free) {
        // Origins are already in world space, so the node's own world transform is taken back out;
        // otherwise it would count twice.
        toScreen = transform * glm::inverse(nodeToWorldTransform());
    } else if (mConfig.positionType == ParticlePositionType::Relative) {
        toScreen = transform * glm::inverse(nodeToParentTransform());
    }

    glm::vec4 uv{0, 0, 1, 1};
    // A frame shows only its part of the texture; a plain texture is used whole.
    if (mFrame && mFrame->texture()) uv = mFrame->uvRect();
    Texture* picture = texture();
    const float opacity = displayedOpacity() / 255.0f;
    const Color3B tint = displayedColor();

    // Room for every particle. Skipped ones leave unused vertices at the end, and drawQuads() is
    // told only the number filled.
    mVertices.resize(mParticles.size() * 4);
    std::size_t quads = 0;
    for (const Particle& p : mParticles) {
        // Stepped colours can overshoot 0 to 1, and converting such a value to a byte unclamped
        // would go wrong. 0.5 with a tint of 200 gives 100.
        auto channel = [](float value, std::uint8_t tintChannel) {
            return std::uint8_t(std::clamp(value, 0.0f, 1.0f) * tintChannel);
        };
        const Color4B color{channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                            std::uint8_t(std::clamp(p.color.a * opacity, 0.0f, 1.0f) * 255)};
        // Tested after the node's opacity is applied, so a fully faded node produces no quads.
        if (color.a == 0 || p.size <= 0) continue;
        // Around the particle's centre, turned clockwise by its spin.
        const float radians = -p.rotation * kRadiansPerDegree;
        Transform quad(1);
        // The columns are where the quad's x and y axes end up: a rotation of 90 sends x to (0,
        // -1).
        quad[0] = glm::vec3(std::cos(radians), std::sin(radians), 0);
        quad[1] = glm::vec3(-std::sin(radians), std::cos(radians), 0);
        quad[2] = glm::vec3(p.origin + p.position, 1);
        const float half = p.size / 2;
        makeQuad(&mVertices[quads * 4], toScreen * quad, Rect{-half, -half, p.size, p.size}, uv, color);
        ++quads;
    }
    if (quads > 0) renderer.drawQuads(picture, mVertices.data(), quads, mConfig.blend);
}

}  // namespace engine
