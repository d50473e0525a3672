#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The promotion panel of the maker's other apps: one icon for each ("app_icon_01.png" on), in a row; a tap
// on an icon clicks and opens that app's store page. With no promoted apps it is empty.
class CHomeAdView : public engine::Node {
public:
    static constexpr float kIconSpacing = 130;
    static constexpr const char* kIconFrame = "app_icon_{:02}.png";

    bool init() override;
    // With the given store pages in place of the build's.
    bool init(std::vector<std::string> pages);

    const std::vector<std::string>& getPages() const { return mPages; }
    const std::vector<engine::Sprite*>& getIcons() const { return mIcons; }

private:
    int iconAt(glm::vec2 world) const;

    std::vector<std::string> mPages;
    std::vector<engine::Sprite*> mIcons;
    int mPressed = -1;
};
