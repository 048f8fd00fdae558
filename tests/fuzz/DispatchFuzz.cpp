// Routes one arbitrary message (module, command, fields) through the
// dispatcher into whatever handler its row names, as a received frame's
// payload would be. One headless world with a main controller serves the
// whole run, as one client session receives message after message (a fresh
// main controller per input would spend the run making design tables). A
// message may be refused with an engine error, as the dispatch loop reports
// and goes past; anything else (a crash, a read past the message, another
// exception escaping) is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/io/Resources.h"
#include "engine/objects/Clock.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "net/CNetConnection.h"
#include "net/CNetDispatcher.h"
#include "net/CPacketReader.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TSession {
    engine::ManualClock clock;
    engine::World world{clock};
    CNetConnection* connection = nullptr;

    void Frame() {
        clock.Advance(kFrame);
        world.Step();
    }
};

TSession* session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("CLIENT_CONTENT_DIR");
    engine::Resources::SetRoot(std::filesystem::path(dir ? dir : CLIENT_FUZZ_CONTENT_DIR) / "resources");
    CScreenLogger::SetConsoleEnabled(false);
    CScreenLogger::SetConsoleSink([](ELogLevel, std::string_view) {});
    AppGlobals::Clear();
    session = new TSession;  // lives for the process, as the client's world does
    session->world.SetLogHook([](engine::LogType, std::string_view) {});
    session->world.SetErrorHook([](const std::exception&, std::string_view) {});
    auto* mc = engine::GameObject::Create("Main")->AddComponent<CMainController>();
    session->Frame();
    session->connection = mc->GetComponent<CNetConnection>();
    if (!session->connection) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    CPacketReader reader(message);
    try {
        CNetDispatcher::Route(*session->connection, reader);
    } catch (const engine::EngineError&) {
        // Refused, as the dispatch loop would log it.
    }
    // What the handler left for later runs in the next frame.
    session->Frame();
    return 0;
}
