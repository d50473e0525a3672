/*
 * Reads atlas descriptions in XML and keeps their frames in one table by frame name, shared by all
 * atlases. A second table lists the frame names of each atlas, which removal and the release of
 * pages go by. addAtlas finds and reads the file, and addAtlasText checks the whole of it before
 * it changes either table. frameEnded, called again and again, lets atlases that nobody uses drop
 * their pages from time to time.
 */
#include "engine/render/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kAtlasExtension = ".atlas";

// Turns a byte offset into a line number counted from 1: in "a\nb", offset 2 has one line break
// before it and gives 2. A negative offset, which pugixml uses for an unknown place, gives 0, and
// one past the end is clamped.
int lineAt(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    offset = std::min<std::ptrdiff_t>(offset, std::ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Returns false in every case, so that callers can report and leave in one statement; error may be
// null.
bool fail(std::string* error, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    if (error) *error = message;
    return false;
}

// Reads a number attribute; a missing one takes the fallback only where one is given.
bool readNumber(const pugi::xml_node& node, const char* name, const float* fallback, float& value) {
    auto attribute = node.attribute(name);
    if (!attribute) {
        if (!fallback) return false;
        value = *fallback;
        return true;
    }
    const char* text = attribute.value();
    char* end = nullptr;
    value = std::strtof(text, &end);
    // The number must fill the whole attribute: "12px" stops at the p and fails, and an empty text
    // fails because nothing was read.
    return end != text && *end == '\0';
}
}  // namespace

namespace {
// The key drops directory and extension, so "ui/menu.atlas" and "menu" both give "menu". Without a
// slash, npos + 1 wraps to 0 and the whole name is kept.
std::string atlasKey(const std::string& name) { return atlasStem(name.substr(name.find_last_of('/') + 1)); }
}  // namespace

std::string atlasStem(const std::string& name) {
    const auto slash = name.find_last_of('/');
    const auto dot = name.find_last_of('.');
    // A dot before the last slash belongs to a directory: "v1.2/menu" stays whole, while
    // "ui/menu.png" becomes "ui/menu".
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? name : name.substr(0, dot);
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addAtlas(const std::string& name, std::string* error) {
    const std::string fileName = atlasStem(name) + kAtlasExtension;
    // An atlas already listed counts as success without reading the file again; removeAtlas has to
    // come first for a reload.
    if (mAtlasFrames.count(atlasKey(fileName))) return true;
    auto path = FileUtils::instance().findAsset(fileName);
    if (!path) {
        Diagnostics::reportMissing(MissingKind::Picture, fileName);
        return fail(error, fileName + ": no such atlas");
    }
    std::ifstream file(*path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // A failed open has already marked the stream, so it is caught here as well as a failed read.
    if (!file) return fail(error, *path + ": cannot be read");
    return addAtlasText(*path, text.str(), error);
}

bool SpriteFrameCache::addAtlasText(const std::string& fileName, const std::string& text, std::string* error) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(text.data(), text.size());
    if (!parsed)
        return fail(error, fileName + ":" + std::to_string(lineAt(text, parsed.offset)) + ": " + parsed.description());
    auto where = [&](const pugi::xml_node& node) {
        return fileName + ":" + std::to_string(lineAt(text, node.offset_debug()));
    };

    const auto atlas = document.child("atlas");
    if (!atlas) return fail(error, fileName + ":1: no <atlas> element");
    const std::string image = atlas.attribute("image").value();
    if (image.empty()) return fail(error, where(atlas) + ": <atlas> has no image");
    const float one = 1;
    float density = 1;
    if (!readNumber(atlas, "density", &one, density) || density <= 0)
        return fail(error, where(atlas) + ": density must be a positive number");
    const std::string filter = atlas.attribute("filter").as_string("linear");
    if (filter != "linear" && filter != "nearest")
        return fail(error, where(atlas) + ": filter must be linear or nearest, not " + filter);

    // Frames gather here first, so a fault in a later one leaves the cache as it was.
    std::vector<std::pair<std::string, Ref<SpriteFrame>>> frames;
    for (const auto& node : atlas.children("frame")) {
        const std::string name = node.attribute("name").value();
        if (name.empty()) return fail(error, where(node) + ": <frame> has no name");
        float x, y, width, height, offsetX, offsetY, sourceWidth, sourceHeight;
        const float zero = 0;
        // Width and height must be read before the source sizes, which fall back on them; a frame
        // without source sizes thus counts as untrimmed in size.
        if (!readNumber(node, "x", nullptr, x) || !readNumber(node, "y", nullptr, y) ||
            !readNumber(node, "width", nullptr, width) || !readNumber(node, "height", nullptr, height) ||
            !readNumber(node, "offsetX", &zero, offsetX) || !readNumber(node, "offsetY", &zero, offsetY) ||
            !readNumber(node, "sourceWidth", &width, sourceWidth) ||
            !readNumber(node, "sourceHeight", &height, sourceHeight) || width < 0 || height < 0)
            return fail(error, where(node) + ": frame \"" + name + "\" needs numbers x, y, width and height");
        Ref<SpriteFrame> frame = new SpriteFrame();
        // Gives up the reference that came with new and leaves the Ref as sole owner.
        // releaseUnusedPages relies on this, since a leftover reference would make the frame look
        // used for ever.
        frame->release();
        frame->init(image, {x, y, width, height}, {offsetX, offsetY}, {sourceWidth, sourceHeight}, density);
        frames.emplace_back(name, frame);
    }

    TextureCache::instance().setFilter(image, filter == "nearest" ? TextureFilter::Nearest : TextureFilter::Linear);
    auto& names = mAtlasFrames[atlasKey(fileName)];
    for (auto& [name, frame] : frames) {
        // A frame name that is already present is replaced, so the atlas added last wins.
        mFrames[name] = frame;
        names.push_back(name);
    }
    return true;
}

std::vector<std::string> SpriteFrameCache::atlasFrames(const std::string& name) const {
    auto atlas = mAtlasFrames.find(atlasKey(name));
    return atlas == mAtlasFrames.end() ? std::vector<std::string>{} : atlas->second;
}

void SpriteFrameCache::removeAtlas(const std::string& name) {
    auto atlas = mAtlasFrames.find(atlasKey(name));
    if (atlas == mAtlasFrames.end()) return;
    // This drops the cache's references only; a frame that a sprite still holds lives on.
    for (const auto& frame : atlas->second) mFrames.erase(frame);
    mAtlasFrames.erase(atlas);
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
    // A frame added this way is not listed under an atlas, so removeAtlas does not find it unless
    // an atlas has a frame of the same name.
    if (frame) mFrames[name] = frame;
}

SpriteFrame* SpriteFrameCache::frame(const std::string& name) const {
    auto found = mFrames.find(name);
    // The pointer is borrowed: a caller that keeps it beyond the cache's own hold needs a Ref.
    return found == mFrames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeAll() {
    mFrames.clear();
    mAtlasFrames.clear();
}

void SpriteFrameCache::frameEnded() {
    // The count goes up before the test, so the first release comes after a full interval and not
    // on the first call.
    if (++mFramesEnded % kReleaseEveryFrames == 0) releaseUnusedPages();
}

void SpriteFrameCache::releaseUnusedPages() {
    for (const auto& [atlas, names] : mAtlasFrames) {
        std::vector<SpriteFrame*> frames;
        frames.reserve(names.size());
        for (const auto& name : names)
            if (auto found = mFrames.find(name); found != mFrames.end()) frames.push_back(found->second.get());
        // A count of 1 means that only the cache holds the frame. The frames of an atlas share one
        // image, so a single frame in use would keep the page alive anyway, and the atlas is
        // released as a whole or not at all. A released frame stays in the table and asks for its
        // page again through SpriteFrame::texture().
        if (std::all_of(frames.begin(), frames.end(), [](SpriteFrame* frame) { return frame->referenceCount() == 1; }))
            for (SpriteFrame* frame : frames) frame->releasePage();
    }
}

}  // namespace engine
