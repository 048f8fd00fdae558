// Routes one arbitrary message (module, command, fields) through the
// dispatcher into whatever handler its row names, as a received frame's
// payload would be. One headless session serves the whole run, as one
// client session receives message after message. Built twice: on the first
// scene (the main controller's own receivers), and with the game scene, the
// manager hub and the sample tables (CLIENT_FUZZ_GAME_SCENE), so every
// routed module reaches its receiver: the battle's readers, the mark lists,
// the line-up panel, the groups and the rest. A message may be refused with
// an engine error, as the dispatch loop reports and goes past; anything else
// (a crash, a read past the message, another exception escaping) is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSession.h"
#include "engine/objects/Errors.h"
#include "net/CNetConnection.h"
#include "net/CNetDispatcher.h"
#include "net/CPacketReader.h"

#ifndef CLIENT_FUZZ_GAME_SCENE
#define CLIENT_FUZZ_GAME_SCENE 0
#endif

namespace {
CNetConnection* connection = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::TSession& session = fuzz_support::Session(CLIENT_FUZZ_GAME_SCENE != 0);
    connection = session.mainController->GetComponent<CNetConnection>();
    if (!connection) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    CPacketReader reader(message);
    try {
        CNetDispatcher::Route(*connection, reader);
    } catch (const engine::EngineError&) {
        // Refused, as the dispatch loop would log it.
    }
    // What the handler left for later runs in the next frame.
    fuzz_support::Session(CLIENT_FUZZ_GAME_SCENE != 0).Frame();
    return 0;
}
