#pragma once

#include <optional>
#include <string>

namespace engine::render_assets {

// Where the drawing code finds pictures, atlases and fonts by bare name: a path that exists is taken as it is,
// otherwise the asset folders under the root are searched. Stands in until the file service answers this.
void setRoot(const std::string& folder);
std::optional<std::string> find(const std::string& name);

}  // namespace engine::render_assets
