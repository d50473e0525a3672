#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"

// The words the event scripts name things by, and what each stands for. Every lookup answers nothing for a word
// that is not a key, and each command decides what that means.
namespace EventVocabulary {

// Character numbers; a name with "？" is the masked form of the same character.
std::optional<unsigned> character(const std::string& name);
// Town ids whose home square is the background.
std::optional<unsigned> background(const std::string& name);
// The pixel figure the talk window shows beside a speaker's lines.
std::optional<unsigned> speakerFigure(const std::string& name);
// 0 keep, 1 up, 2 right, 3 left, 4 down.
std::optional<unsigned> direction(const std::string& name);
std::optional<engine::Color3B> colour(const std::string& name);
std::optional<unsigned> movement(const std::string& name);
std::optional<unsigned> emotion(const std::string& name);
std::optional<unsigned> action(const std::string& name);
// 1 right, 2 left, 3 centre.
std::optional<unsigned> side(const std::string& name);
struct Expression {
    unsigned id;
    unsigned attachment;  // 0 for none
};
std::optional<Expression> expression(const std::string& name);
std::optional<unsigned> music(const std::string& name);
// The picture of a prop.
std::optional<std::string> prop(const std::string& name);

}  // namespace EventVocabulary
