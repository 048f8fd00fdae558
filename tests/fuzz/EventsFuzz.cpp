// Reads arbitrary text as a downloaded event file or binding file, then runs
// the events it installed through the event runner with the real handler
// table, in the game scene with the manager hub and the sample tables.
// Input: one byte (bit 0: the binding file), then the text. A text that does
// not parse keeps the list in force; an event may fail with an engine error,
// as the runner's callers report it; a crash, a read past the text or
// another exception escaping is a fault.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSession.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CEventToken.h"
#include "engine/objects/Errors.h"

namespace {

// Events run per input: enough to reach the handlers, few enough to keep the run fast.
constexpr std::size_t kEventsRun = 4;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::KeptSessionFlags(argc, argv);
    fuzz_support::EventManager(fuzz_support::Session(true));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzz_support::TSession& session = fuzz_support::Session(true);
    fuzz_support::ResetNowAndThen(session);
    CEventManager* manager = fuzz_support::EventManager(session);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        manager->OnBindingTextDownloaded(text);
        session.Frame();
        fuzz_support::ReleaseUnwoundFrames();
        return 0;
    }
    manager->OnEventTextDownloaded(text);
    CEventRunner* runner = manager->GetRunner();
    // The ids first: an event's action may replace the list.
    std::array<std::int32_t, kEventsRun> ids{};
    const auto events = manager->GetEvents();
    const std::size_t count = std::min(kEventsRun, events.size());
    for (std::size_t i = 0; i < count; ++i) ids[i] = events[i].Id;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t id = ids[i];
        try {
            runner->RunEvent(CEventToken::Make(id), 1);
        } catch (const engine::EngineError&) {
            // Refused, as the runner's caller would log it.
        }
        // A frame for what the event started; a second while the runner is
        // busy, and after the last, for the objects it made to start.
        session.Frame();
        if (runner->IsBusy() || i + 1 == count) session.Frame();
    }
    runner->Reset();
    fuzz_support::ReleaseUnwoundFrames();
    return 0;
}
