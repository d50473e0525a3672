#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The program's log. Lines go to standard error, and to a sink when one is set (tests and the driver collect them).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void setSink(Sink sink);
    static void setMinimumLevel(LogLevel level);
    static void write(LogLevel level, std::string_view line);
};

template <class... Arguments>
void logDebug(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Log::write(LogLevel::Debug, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void logInfo(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Log::write(LogLevel::Info, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void logWarning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Log::write(LogLevel::Warning, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void logError(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Log::write(LogLevel::Error, fmt::format(format, std::forward<Arguments>(arguments)...));
}

// Things the game needed and did not find. The game goes on without them (an empty sprite, a silent effect);
// the driver and the tests read this list and fail on any entry.
enum class MissingKind { Picture, Frame, Layout, Sound, Glyph, Font, Particles, LayoutMismatch };

struct MissingAsset {
    MissingKind kind;
    std::string name;  // the asset name, or "file:line: what" for layout faults
};

class Diagnostics {
public:
    // Records once per kind and name, and logs a warning the first time.
    static void reportMissing(MissingKind kind, std::string_view name);
    static const std::vector<MissingAsset>& missing();
    static void clear();
    static std::string_view kindName(MissingKind kind);
};

}  // namespace engine
