#pragma once
// How the scripted-scene components hand an event token back to the event
// engine when their object, line or effect ends: the token in the event
// engine's scramble for the local player, to the UI manager's event manager.

#include <cstdint>

class CSceneTokens {
public:
    // Reports a positive token; nothing for 0 or less or without the
    // event manager (the report is then lost, as the sequence is gone).
    static void Report(std::int32_t token);
};
