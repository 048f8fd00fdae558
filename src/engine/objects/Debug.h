#pragma once
// The engine's console: lines go to the current world's log hook (the
// game's logger), or to standard error when no world runs.

#include <exception>
#include <string_view>

namespace engine {

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // "TypeName: message" of the error.
    static void LogException(const std::exception& error);
};

}  // namespace engine
