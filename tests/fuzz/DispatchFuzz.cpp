// Routes one arbitrary message (module, command, fields) through the
// dispatcher into whatever handler its row names, as a received frame's
// payload would be. One headless session serves the whole run, as one
// client session receives message after message. Built twice: on the first
// scene (the main controller's own receivers), and with the game scene, the
// manager hub, the sample tables and a window open, each window in turn
// (CLIENT_FUZZ_GAME_SCENE; FuzzSession.h), so every routed module reaches
// its receiver: the battle's readers, the mark lists, the line-up panel, the
// groups, the windows and the rest. A message may be refused with an engine error, as
// the dispatch loop reports and goes past; anything else (a crash, a read
// past the message, another exception escaping) is a fault.
//
// CLIENT_FUZZ_MESSAGE ("MODULE" or "MODULE/COMMAND") keeps a run to one
// family of messages: each input is what follows the module byte (the
// command byte first) or the two bytes.
//
// With CLIENT_FUZZ_REPORT set, the run ends with what it reached: per row
// of the routing table the messages its receiver handled and those that
// found no receiver, the slowest message with its frame, and the live heap
// and the world's objects early in the run and at its end.

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSession.h"
#include "engine/objects/Errors.h"
#include "net/CNetConnection.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

#ifndef CLIENT_FUZZ_GAME_SCENE
#define CLIENT_FUZZ_GAME_SCENE 0
#endif

namespace {

constexpr bool kGameScene = CLIENT_FUZZ_GAME_SCENE != 0;
// The heap and the objects are first taken once the session has settled.
constexpr std::uint64_t kSettledAfter = 1000;

CNetConnection* connection = nullptr;
// The bytes CLIENT_FUZZ_MESSAGE puts in front of every input, and the message made of them.
std::string family;
std::string familyMessage;

struct TRowCount {
    std::uint64_t handled = 0;
    std::uint64_t noReceiver = 0;
};

struct TReport {
    std::vector<TRowCount> rows;
    std::uint64_t messages = 0;
    double slowest = 0;
    std::size_t settledHeap = 0;
    std::size_t settledObjects = 0;
    std::size_t peakHeap = 0;
};
TReport* report = nullptr;

std::size_t ObjectCount() { return fuzz_support::Session(kGameScene).world.objectCount(); }

void PrintReport() {
    const auto rows = CNetRouteTable::Rows();
    std::size_t reached = 0, unreached = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TRowCount& c = report->rows[r];
        if (c.handled == 0 && c.noReceiver == 0) continue;
        (c.handled > 0 ? reached : unreached) += 1;
        std::fprintf(stderr, "route %-58.*s handled %8llu  no receiver %8llu\n", static_cast<int>(rows[r].call.size()),
                     rows[r].call.data(), static_cast<unsigned long long>(c.handled),
                     static_cast<unsigned long long>(c.noReceiver));
    }
    std::fprintf(stderr, "routes: %zu rows reached their receiver, %zu found none\n", reached, unreached);
    if (CWindowRegistry* registry = kGameScene ? AppGlobals::GetWindowRegistry() : nullptr) {
        std::fprintf(stderr, "windows shown at the end:");
        for (const std::string& name : fuzz_support::WindowNames())
            if (registry->IsShown(name)) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr, "messages: %llu, slowest with its frame %.4f s\n",
                 static_cast<unsigned long long>(report->messages), report->slowest);
    std::fprintf(stderr, "heap: %zu bytes after %llu messages, %zu at the end, %zu at most\n", report->settledHeap,
                 static_cast<unsigned long long>(kSettledAfter), __sanitizer_get_current_allocated_bytes(),
                 report->peakHeap);
    std::fprintf(stderr, "objects: %zu after %llu messages, %zu at the end\n", report->settledObjects,
                 static_cast<unsigned long long>(kSettledAfter), ObjectCount());
}

// The row's call itself, so that an absent receiver is told apart from a handled message.
void RouteCounted(CPacketReader& reader) {
    const std::string_view message = reader.GetMessage();
    if (message.size() < CPacketReader::kFieldsStart) return;
    const auto module = static_cast<std::uint8_t>(message[0]);
    const auto command = static_cast<std::uint8_t>(message[1]);
    const auto [row, call] = CNetRouteTable::Match(module, command);
    if (!row || !call || row->need == ERouteNeed::Ignored) return;
    TRowCount& count = report->rows[static_cast<std::size_t>(row - CNetRouteTable::Rows().data())];
    TRouteInput input{*connection, reader, module, command};
    try {
        if (call(input) == ERouteResult::NoReceiver) ++count.noReceiver;
        else ++count.handled;
    } catch (const engine::EngineError&) {
        ++count.handled;  // the receiver was there and refused it
        throw;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::KeptSessionFlags(argc, argv);
    fuzz_support::TSession& session = fuzz_support::Session(kGameScene);
    if (kGameScene) fuzz_support::KeepGameScene();
    connection = session.mainController->GetComponent<CNetConnection>();
    if (!connection) std::abort();
    if (const char* kept = std::getenv("CLIENT_FUZZ_MESSAGE")) {
        int module = -1, command = -1;
        const int read = std::sscanf(kept, "%d/%d", &module, &command);
        if (read < 1 || module < 0 || module > 255 || (read == 2 && (command < 0 || command > 255))) std::abort();
        family.push_back(static_cast<char>(module));
        if (read == 2) family.push_back(static_cast<char>(command));
    }
    if (std::getenv("CLIENT_FUZZ_REPORT")) {
        report = new TReport;  // read by the exit report
        report->rows.resize(CNetRouteTable::Rows().size());
        std::atexit(PrintReport);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::TSession& session = fuzz_support::Session(kGameScene);
    fuzz_support::ResetNowAndThen(session);
    // The message meets the game scene with a window open.
    if (kGameScene) fuzz_support::KeepGameScene();
    const auto start = std::chrono::steady_clock::now();
    std::string_view message(reinterpret_cast<const char*>(data), size);
    if (!family.empty()) {
        familyMessage.assign(family).append(message);
        message = familyMessage;
    }
    CPacketReader reader(message);
    try {
        if (report) RouteCounted(reader);
        else CNetDispatcher::Route(*connection, reader);
    } catch (const engine::EngineError&) {
        // Refused, as the dispatch loop would log it.
    }
    // What the handler left for later runs in the next frame.
    session.Frame();
    fuzz_support::ReleaseUnwoundFrames();
    if (report) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        report->slowest = std::max(report->slowest, took.count());
        const std::size_t heap = __sanitizer_get_current_allocated_bytes();
        report->peakHeap = std::max(report->peakHeap, heap);
        if (++report->messages == kSettledAfter) {
            report->settledHeap = heap;
            report->settledObjects = ObjectCount();
        }
    }
    return 0;
}
