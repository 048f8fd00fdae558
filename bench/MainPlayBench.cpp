// The client in main play as a local run brings it there (the start-up from
// the content server, the login against the loopback stand-in, the game
// scene), with the local-run settings: debug overlays and log switches on.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchContent.h"
#include "BenchWorld.h"
#include "core/CManagerHub.h"
#include "support/AllocationCounter.h"
#include "support/Module19GroupAnswer.h"
#include "support/Module37Answer.h"
#include "support/ReplyTable.h"
#include "support/TempDir.h"

namespace {

// The stand-in server's replies as a local run gets them: the reply files'
// sends after the level-ready answer (module 37's entries, module 15's
// timers, the chat line, the notice ...) and its answers to what main play
// asks (the module 19 groups, the module 37 entries, the reply files').
bench_support::ClientWorld::TOptions StandInReplies() {
    const std::filesystem::path folder = bench_support::ContentDir() / "devserver";
    auto replies = std::make_shared<const testing_support::ReplyTable>(
        testing_support::ReplyTable::LoadFolder(folder / "replies"));
    auto groups = std::make_shared<const testing_support::Module19GroupAnswer>(
        testing_support::Module19GroupAnswer::Load(folder / "module19.txt"));
    auto entries = std::make_shared<testing_support::Module37Answer>(
        testing_support::Module37Answer::Load(folder / "module37.txt"));
    bench_support::ClientWorld::TOptions options;
    options.afterLevelReady = replies->AfterLevelReady();
    options.answer = [replies, groups, entries](std::string_view payload) -> std::optional<std::vector<std::string>> {
        if (auto answer = groups->Answer(payload)) return answer;
        if (auto answer = entries->Answer(payload)) return answer;
        if (const std::vector<std::string>* found = replies->Answer(payload)) return *found;
        return std::nullopt;
    };
    return options;
}

// One frame of the whole client in main play with nothing happening.
void BM_MainPlayIdleFrame(benchmark::State& state) {
    bench_support::ClientWorld client;
    if (!client.Failure().empty()) {
        state.SkipWithError(client.Failure().c_str());
        return;
    }
    long before = testing_support::HeapAllocations();
    for (auto _ : state) client.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(testing_support::HeapAllocations() - before) / static_cast<double>(state.iterations());
    if (client.Hub()->GetGameState() != CManagerHub::kStateMainPlay) state.SkipWithError("the client left main play");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainPlayIdleFrame)->Unit(benchmark::kMicrosecond);

// The same frame as the client's frame loop paces it: a sleep of 1/60 s
// before each frame, outside the timing, so that the frame finds its caches
// cold and a frame that pays for what did not change shows it. The time is
// the frame's CPU time; `sleep_us`, the floor, is the CPU time the sleep
// itself takes in the same run (its wake-up), and `beyond_goal_us` what the
// frame costs over the goal of 30 us of CPU a frame beyond pacing. The world
// is the local run's: the stand-in server's replies running (module 37's
// countdowns, module 15's timers, the chat line and the notice).
// What the replies bring once plays out in paced frames before the timing:
// the two tips they raise (the chat's restart, the contact request) rise,
// hold and fade in about 2.7 s, and the group shortcut they show makes its
// first start. Those allocate, `arrival_allocs` of them; the timed frames
// after them allocate nothing, and one that does is an error.
void BM_MainPlayIdleFramePaced(benchmark::State& state) {
    constexpr double kGoalSeconds = 30e-6;
    constexpr int kArrivalFrames = 300;
    const auto pace = [] { std::this_thread::sleep_for(std::chrono::microseconds(16667)); };
    bench_support::ClientWorld client(StandInReplies());
    if (!client.Failure().empty()) {
        state.SkipWithError(client.Failure().c_str());
        return;
    }
    const long arrivalStart = testing_support::HeapAllocations();
    for (int i = 0; i < kArrivalFrames; ++i) {
        pace();
        client.Frame();
    }
    const long arrivals = testing_support::HeapAllocations() - arrivalStart;
    double frameSeconds = 0, sleepSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const double s0 = bench_support::ThreadSeconds();
        pace();
        const double t0 = bench_support::ThreadSeconds();
        const long before = testing_support::HeapAllocations();
        client.Frame();
        allocations += testing_support::HeapAllocations() - before;
        const double t1 = bench_support::ThreadSeconds();
        sleepSeconds += t0 - s0;
        frameSeconds += t1 - t0;
        state.SetIterationTime(t1 - t0);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["sleep_us"] = sleepSeconds / frames * 1e6;
    state.counters["beyond_goal_us"] = (frameSeconds / frames - kGoalSeconds) * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["arrival_allocs"] = static_cast<double>(arrivals);
    if (client.Hub()->GetGameState() != CManagerHub::kStateMainPlay) state.SkipWithError("the client left main play");
    else if (allocations != 0) {
        const std::string failure =
            "the idle frames after the replies' arrivals allocated " + std::to_string(allocations) + " times";
        state.SkipWithError(failure.c_str());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainPlayIdleFramePaced)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

// A warm start to main play: the data folder and bundle cache of an earlier
// start kept, the client started again as the client's frame loop paces it,
// its bundle server on the earlier start's port.
// The time is the real time from the first frame to game state 4, less the
// drive's own clicks and typing (`drive_s`); `to_main_play_s` is the whole.
void BM_WarmStartToMainPlay(benchmark::State& state) {
    testing_support::TempDir kept;
    std::uint16_t port = 0;
    {
        bench_support::ClientWorld first({.dataFolder = kept.path()});
        if (!first.Failure().empty()) {
            state.SkipWithError(first.Failure().c_str());
            return;
        }
        port = first.ContentPort();
    }
    double whole = 0, drive = 0;
    for (auto _ : state) {
        bench_support::ClientWorld client({.dataFolder = kept.path(), .stopAtMainPlay = true, .contentPort = port});
        if (!client.Failure().empty()) {
            state.SkipWithError(client.Failure().c_str());
            return;
        }
        whole += client.SecondsToMainPlay();
        drive += client.DriveSeconds();
        state.SetIterationTime(client.SecondsToMainPlay() - client.DriveSeconds());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["to_main_play_s"] = whole / n;
    state.counters["drive_s"] = drive / n;
}
BENCHMARK(BM_WarmStartToMainPlay)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
