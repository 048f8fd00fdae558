/*
 * Sends each console line through one function that picks the current world's log or, without a
 * world, standard error. Exceptions are first turned into text, then take the same path.
 */
#include "engine/objects/Debug.h"

#include <cstdio>
#include <string>

#include "engine/objects/Errors.h"
#include "engine/objects/World.h"

namespace engine {

namespace {

void Write(LogType type, std::string_view text) {
    if (World* world = World::Current()) {
        world->Log(type, text);
        return;
    }
    const char* level = type == LogType::Log ? "log" : type == LogType::Warning ? "warning" : "error";
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(text.size()), text.data());
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::LogException(const std::exception& error) {
    // Errors from outside the engine's hierarchy have no TypeName and are labelled "Exception".
    const auto* engineError = dynamic_cast<const EngineError*>(&error);
    std::string text = std::string(engineError ? engineError->TypeName() : "Exception") + ": " + error.what();
    Write(LogType::Exception, text);
}

}  // namespace engine
