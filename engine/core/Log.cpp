/*
 * Writes log lines to a sink and to standard error, and keeps a list of missing assets whose first
 * sightings are logged as warnings. The state lives in function-local statics, created on first
 * use, so logging works even while other globals are being constructed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
Log::Sink& sink() {
    static Log::Sink function;
    return function;
}
LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
std::vector<MissingAsset>& missingList() {
    static std::vector<MissingAsset> list;
    return list;
}
// Indexed by LogLevel, so the order must match the enum.
constexpr std::string_view kLevelNames[] = {"debug", "info", "warning", "error"};
}  // namespace

void Log::setSink(Sink function) { sink() = std::move(function); }
void Log::setMinimumLevel(LogLevel level) { minimumLevel() = level; }

void Log::write(LogLevel level, std::string_view line) {
    // The sink comes before the level check and so receives lines that standard error leaves out.
    if (sink()) sink()(level, line);
    if (level < minimumLevel()) return;
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", kLevelNames[static_cast<int>(level)].data(), static_cast<int>(line.size()),
                 line.data());
}

void Diagnostics::reportMissing(MissingKind kind, std::string_view name) {
    auto& list = missingList();
    bool known = std::any_of(list.begin(), list.end(),
                             [&](const MissingAsset& entry) { return entry.kind == kind && entry.name == name; });
    if (known) return;
    list.push_back({kind, std::string(name)});
    logWarning("missing {}: {}", kindName(kind), name);
}

const std::vector<MissingAsset>& Diagnostics::missing() { return missingList(); }
void Diagnostics::clear() { missingList().clear(); }

std::string_view Diagnostics::kindName(MissingKind kind) {
    // Indexed by MissingKind, in the enum's order. The views point to string literals and stay
    // valid after the return.
    constexpr std::string_view names[] = {"picture", "frame", "layout",    "sound",
                                          "glyph",   "font",  "particles", "layout mismatch"};
    return names[static_cast<int>(kind)];
}

}  // namespace engine
