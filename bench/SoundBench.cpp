// One frame of the main controller's world while 32 effects play on pooled
// sources and the shared-object cache has its waiters pending: the figure
// "allocs" is the heap allocations per frame (0 expected).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "assets/CBundleObjectCache.h"
#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/io/WWW.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "support/AllocationCounter.h"
#include "support/SilentWave.h"
#include "widgets/CStateBadge.h"

namespace {

constexpr int kNames = 16;  // two instances each
// Must outlast the whole run in engine time: 1,860 warm-up frames and 20,000 timed ones at 1/60 s
// come to about 364 s, well within an hour.
constexpr int kClipSeconds = 3600;
constexpr int kRate = 100;

void BM_FrameWith32Sounds(benchmark::State& state) {
    // Globals are per process, so state left by an earlier benchmark is dropped before the
    // controller starts.
    AppGlobals::Clear();
    CScreenLogger::SetConsoleEnabled(false);
    engine::ManualClock clock;
    auto world = std::make_unique<engine::World>(clock);
    auto* mc = engine::GameObject::Create("Main")->AddComponent<CMainController>();
    // The controller gets a step to start up before it is asked for its managers.
    world->Step();
    CSoundManager* sound = mc->GetSoundManager();
    CBundleObjectCache* objects = mc->GetBundleObjectCache();
    if (!sound || !objects) {
        state.SkipWithError("no sound manager or object cache");
        return;
    }
    // The process id keeps two runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("sound_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::BundleWriter writer;
    for (int i = 0; i < kNames; ++i) writer.Add(fmt::format("fx_bench{}", i), "AudioClip",
                   testing_support::SilentWave(kClipSeconds * 1000, kRate));
    writer.WriteTo(folder / "clips.bundle");
    auto request = std::make_shared<engine::WWW>("file://" + (folder / "clips.bundle").string());
    while (!request->isDone()) engine::WWW::PumpAll();
    // The store needs the finished request before the plays below, which look clips up by name.
    sound->GetClipStore()->OnClipBundleLoaded("bench_clips", request, CAudioClipStore::kKindClips);
    for (int i = 0; i < kNames; ++i)
        for (int n = 0; n < 2; ++n) sound->PlayByName(fmt::format("fx_bench{}", i));
    for (std::string_view name : CBundleObjectCache::kEntryNames) {
        auto* badge = engine::GameObject::Create("badge")->AddComponent<CStateBadge>();
        badge->bundleName = name;
        badge->holdFlag = 1;
        objects->AddWaiter(badge);
    }
    // Past the first sweep and release pass, so their lists have their room.
    for (int i = 0; i < 31 * 60; ++i) {
        clock.Advance(1.0 / 60.0);
        world->Step();
    }
    // Without this check a run with fewer than 32 players could still report a low allocation
    // figure.
    if (sound->GetPlayerCount() != 2 * kNames) {
        state.SkipWithError("the sounds did not all start");
        return;
    }
    long allocations = 0;
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        // Read right around the step, so that only the frame's own allocations count.
        const long before = testing_support::HeapAllocations();
        world->Step();
        allocations += testing_support::HeapAllocations() - before;
    }
    state.SetItemsProcessed(state.iterations() * 2 * kNames);
    // The total is divided by the iterations: 40,000 allocations over 20,000 frames would show as
    // 2.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["playing"] = static_cast<double>(sound->GetPlayerCount());
    // The world is destroyed while the globals are still set, and they are cleared after it. The
    // folder goes last, with an error code so that a failed removal does not throw.
    world.reset();
    AppGlobals::Clear();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// The count is fixed, which bounds the engine time the clips must cover. One stray allocation in
// the run shows as 0.00005, not as 0.
BENCHMARK(BM_FrameWith32Sounds)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
