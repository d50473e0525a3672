#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

// Named frames of the atlases (format in docs/architecture.md). Looking up an absent name answers null
// without a word, since frame counts are found by probing. Removing an atlas forgets its frames; sprites
// that hold them keep drawing.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Reads NAME.atlas ("NAME", "NAME.atlas" and "NAME.png" all name it). Adding it again is harmless.
    // A missing or malformed file answers false and sets error to "file:line: reason"; it is also logged.
    bool addAtlas(const std::string& name, std::string* error = nullptr);
    // Parses atlas text; fileName is used in messages and to name the atlas.
    bool addAtlasText(const std::string& fileName, const std::string& text, std::string* error = nullptr);
    void removeAtlas(const std::string& name);

    void addFrame(const std::string& name, SpriteFrame* frame);
    SpriteFrame* frame(const std::string& name) const;
    // The frame names of an atlas added under that name, in the order of its file; empty when it is not added.
    std::vector<std::string> atlasFrames(const std::string& name) const;
    bool contains(const std::string& name) const { return mFrames.count(name) > 0; }
    void removeAll();

    // The renderer calls this as each frame ends. Now and then, the frames of an atlas that nothing but this
    // cache holds let go of their page, which the texture cache then frees as it frees any picture unheld.
    void frameEnded();
    static constexpr unsigned kReleaseEveryFrames = 60;
    void releaseUnusedPages();

private:
    unsigned mFramesEnded = 0;
    std::unordered_map<std::string, Ref<SpriteFrame>> mFrames;
    std::unordered_map<std::string, std::vector<std::string>> mAtlasFrames;
};

// "characterAtlas.png" -> "characterAtlas": the name an atlas is known by.
std::string atlasStem(const std::string& name);

}  // namespace engine
