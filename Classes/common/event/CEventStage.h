#pragma once

#include <functional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class CHomeBackground;

// The backdrop of an event script: a town square or a single picture, moved as the script says, under the
// full-screen fader that every fade of the script uses. Whatever stands on the backdrop (the pixel characters)
// goes into backdrop(), and a change of backdrop takes it away with the old one.
class CEventStage : public engine::Node {
public:
    static constexpr float kFaderHeight = 1800;
    static constexpr int kFaderZOrder = 255;
    static constexpr const char* kPlaceholderFrame = "fade_chip.png";

    bool init() override;

    // A town name of the vocabulary, a picture file, or the empty name for nothing at all.
    void change(const std::string& name, bool night = false);
    void moveTo(glm::vec2 position, float seconds);
    void fadeOut(engine::Color3B colour, std::uint8_t opacity, float seconds, std::function<void()> then);
    void fadeIn(float seconds);

    // The node that the backdrop now shown offers to what stands on it; null when nothing is shown.
    engine::Node* backdrop() const;
    engine::LayerColor* getFader() const { return mFader; }
    engine::Node* getContainer() const { return mContainer; }
    engine::Sprite* getPicture() const { return mPicture; }
    // The town square shown, or null.
    CHomeBackground* getTownBackground() const { return mTown; }

private:
    // Empties the container and builds the town's square in it, by day or at night.
    CHomeBackground* showTownSquare(unsigned town, bool night);

    engine::Node* mContainer = nullptr;
    engine::Sprite* mPicture = nullptr;
    engine::LayerColor* mFader = nullptr;
    CHomeBackground* mTown = nullptr;
};
