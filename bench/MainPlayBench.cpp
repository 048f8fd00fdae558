// The client in main play as a local run brings it there (the start-up from
// the content server, the login against the loopback stand-in, the game
// scene), with the local-run settings: debug overlays and log switches on.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "BenchContent.h"
#include "BenchWorld.h"
#include "core/CManagerHub.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

namespace {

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
// frame costs over the goal of 30 us of CPU a frame beyond pacing.
void BM_MainPlayIdleFramePaced(benchmark::State& state) {
    constexpr double kGoalSeconds = 30e-6;
    bench_support::ClientWorld client;
    if (!client.Failure().empty()) {
        state.SkipWithError(client.Failure().c_str());
        return;
    }
    double frameSeconds = 0, sleepSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const double s0 = bench_support::ThreadSeconds();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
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
    if (client.Hub()->GetGameState() != CManagerHub::kStateMainPlay) state.SkipWithError("the client left main play");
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
