/*
 * Turns an asset name into the path of an existing file, trying the name itself first and then
 * each folder under a root shared by the whole process.
 */
#include "engine/render/AssetLookup.h"

#include <array>
#include <filesystem>

namespace engine::render_assets {

namespace {
std::string& root() {
    static std::string folder = "assets";
    return folder;
}
// Searched in this order, so images win over atlases; the empty entry is the root itself.
constexpr std::array kFolders = {"images", "atlases", "fonts", ""};
}  // namespace

void setRoot(const std::string& folder) { root() = folder; }

std::optional<std::string> find(const std::string& name) {
    std::error_code error;
    if (name.empty()) return std::nullopt;
    if (std::filesystem::is_regular_file(name, error)) return name;
    for (const char* folder : kFolders) {
        auto path = std::filesystem::path(root()) / folder / name;
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return std::nullopt;
}

}  // namespace engine::render_assets
