// A recorded battle played headless as fast as the clock allows: fixed 60 fps
// steps on a manual clock, no sleeping; frames per second of wall time and
// heap allocations per frame, counted apart for the frames that start no new
// action or floating number and for the frames that build figures (the
// sides' units, the summoned one).
// One battle is played before the timing, so that what the first battle
// downloads (the units' models, the notices) is in before it starts; the
// recorded battle plays a second one right after it.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "battle/CBattleController.h"
#include "battle/CBattleUnitView.h"
#include "battle/CFloatingNumberLayer.h"
#include "core/CManagerHub.h"
#include "engine/lib/DateTime.h"
#include "support/AllocationCounter.h"
#include "support/TestBattleMessages.h"
#include "BenchWorld.h"

namespace {

// The client in main play as a local run brings it there, the battle
// controller of its game scene ready.
struct TBattleWorld {
    std::int64_t wallMs = 1'000'000;
    bench_support::ClientWorld client;
    CManagerHub* hub = client.Hub();
    CBattleController* battle = hub ? hub->GetBattleController() : nullptr;

    // Frames that waited for a download; none once the warm-up battle has
    // brought in what a battle fetches.
    std::int64_t waitedFrames = 0;

    // 1/60 s of game time. While a download is under way the frame first
    // waits out its 1/60 s of real time: a transfer's stall check runs on the
    // game clock, which would otherwise outrun the content server.
    void Frame() {
        if (bench_support::ClientWorld::Transferring()) {
            ++waitedFrames;
            std::this_thread::sleep_for(std::chrono::microseconds(16'667));
        }
        wallMs += 17;
        client.Frame();
    }
    TBattleWorld() { engine::DateTime::SetNowSource([this] { return wallMs; }); }
    ~TBattleWorld() { engine::DateTime::SetNowSource(nullptr); }

    // Plays `payload` to its result and closes the battle; false when the
    // result did not come within `frames`.
    bool PlayOut(std::string_view payload, int frames) {
        battle->OnBattleMessage(payload);
        for (int i = 0; i < frames && battle->GetPhase() != 5; ++i) Frame();
        if (battle->GetPhase() != 5) return false;
        battle->CloseAndRefresh();
        Frame();
        return true;
    }

    // The sides' figures and the summoned one as they stand, by their
    // objects' ids (a figure built anew may stand where the last one stood in
    // memory); a frame that changes them builds figures (the sides', or the
    // summoned one at the battle's first summoning action).
    using TFigures = std::array<int, CBattleController::kViewCount + 1>;
    TFigures Views() const {
        const auto id = [](const CBattleUnitView* view) {
            const engine::GameObject* go = view ? view->GetUnitObject() : nullptr;
            return go ? go->GetInstanceID() : 0;
        };
        TFigures views{};
        for (int i = 0; i < CBattleController::kViewCount; ++i)
            views[static_cast<std::size_t>(i)] = id(battle->GetUnitView(i));
        views.back() = id(battle->GetSummonView());
        return views;
    }

    // Skips the benchmark with the reason when the world did not come up
    // with its battle screen or the warm-up battle of `payload` did not reach
    // its result and bring in its downloads. With `again`, a second warm-up
    // battle starts right after the first, as the timed ones follow each
    // other: the floating numbers of the one before are still fading as the
    // next one's come up, and the numbers kept grow to cover both.
    bool Ready(benchmark::State& state, std::string_view payload, int frames, bool again = false) {
        const char* failure = nullptr;
        if (!client.Failure().empty()) failure = client.Failure().c_str();
        else if (!battle || !battle->GetBattleRoot()) failure = "no battle screen";
        else if (!PlayOut(payload, frames)) failure = "the warm-up battle did not reach its result";
        else if (!client.SettleTransfers()) failure = "the warm-up battle's downloads did not finish";
        else if (again && !PlayOut(payload, frames)) failure = "the second warm-up battle did not reach its result";
        if (failure) {
            state.SkipWithError(failure);
            return false;
        }
        waitedFrames = 0;
        return true;
    }
};

void BM_RecordedBattle(benchmark::State& state) {
    TBattleWorld scene;
    if (!scene.Ready(state, testing_support::kRecorded, 60 * 60, true)) return;
    std::int64_t frames = 0, quietFrames = 0, quietAllocs = 0, buildFrames = 0, buildAllocs = 0;
    std::int64_t actionFrames = 0, actionAllocs = 0;
    for (auto _ : state) {
        scene.battle->OnBattleMessage(testing_support::kRecorded);
        for (int i = 0; i < 60 * 60 && scene.battle->GetPhase() != 5; ++i) {
            const std::size_t queued = scene.battle->GetActionQueue().size();
            CFloatingNumberLayer* numbers = scene.hub->GetFloatingNumberLayer();
            const std::size_t shown = numbers ? numbers->GetCount() : 0;
            const auto views = scene.Views();
            const long before = testing_support::HeapAllocations();
            scene.Frame();
            ++frames;
            const bool quiet = scene.battle->GetActionQueue().size() == queued &&
                               (numbers ? numbers->GetCount() : 0) <= shown;
            if (scene.Views() != views) {
                ++buildFrames;
                buildAllocs += testing_support::HeapAllocations() - before;
            } else if (quiet) {
                ++quietFrames;
                quietAllocs += testing_support::HeapAllocations() - before;
            } else {
                ++actionFrames;
                actionAllocs += testing_support::HeapAllocations() - before;
            }
        }
        if (scene.battle->GetPhase() != 5) {
            state.SkipWithError("the battle did not reach its result");
            return;
        }
        scene.battle->CloseAndRefresh();
        scene.Frame();
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0;
    // The frames that start an action or a floating number; the right unit's
    // fall among them splits its figure into copies.
    state.counters["allocs_per_action_frame"] =
        actionFrames ? static_cast<double>(actionAllocs) / static_cast<double>(actionFrames) : 0.0;
    state.counters["allocs_per_build_frame"] =
        buildFrames ? static_cast<double>(buildAllocs) / static_cast<double>(buildFrames) : 0.0;
    state.counters["frames_waiting_on_downloads"] = static_cast<double>(scene.waitedFrames);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_RecordedBattle)->Unit(benchmark::kMillisecond);

// A battle of `n` actions of one round: two units trade blows of 1 until the
// result. The cost of a frame stays the same whatever the battle's length,
// and the frames that start an action allocate nothing; `allocs_per_action`
// counts what an action allocates in all the frames that play it.
std::string BattleOfActions(int n) {
    using namespace testing_support;
    const TUnitSpec left{.slot = 1, .name = "Left", .hp = 1'000'000, .maxHp = 1'000'000};
    const TUnitSpec right{.slot = 6, .name = "Right", .hp = 1'000'000, .maxHp = 1'000'000};
    std::vector<TActionSpec> actions;
    actions.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const bool even = i % 2 == 0;
        actions.push_back({static_cast<std::uint8_t>(even ? 1 : 6), static_cast<std::uint8_t>(even ? 6 : 1), -1,
                           1'000'000 - (i / 2 + 1)});
    }
    return Start({left}, {right}) + RoundHeader(1, {right}) + Actions(actions) +
           Result(1, {{1, 1'000'000 - n / 2}, {6, 1'000'000 - (n + 1) / 2}});
}

void BM_BattleOfActions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string battle = BattleOfActions(n);
    TBattleWorld scene;
    if (!scene.Ready(state, battle, 60 * 60 * 60)) return;
    std::int64_t frames = 0, actionFrames = 0, actionAllocs = 0, quietFrames = 0, quietAllocs = 0, played = 0;
    std::int64_t buildFrames = 0, buildAllocs = 0;
    for (auto _ : state) {
        scene.battle->OnBattleMessage(battle);
        for (int i = 0; i < 60 * 60 * 60 && scene.battle->GetPhase() != 5; ++i) {
            const std::size_t queued = scene.battle->GetActionQueue().size();
            const auto views = scene.Views();
            const long before = testing_support::HeapAllocations();
            scene.Frame();
            ++frames;
            const long allocs = testing_support::HeapAllocations() - before;
            if (scene.Views() != views) {
                ++buildFrames;
                buildAllocs += allocs;
            } else if (scene.battle->GetActionQueue().size() < queued) {
                ++actionFrames;
                actionAllocs += allocs;
            } else {
                ++quietFrames;
                quietAllocs += allocs;
            }
        }
        if (scene.battle->GetPhase() != 5) {
            state.SkipWithError("the battle did not reach its result");
            return;
        }
        played += static_cast<std::int64_t>(scene.battle->GetActionHistory().size());
        scene.battle->CloseAndRefresh();
        scene.Frame();
    }
    state.counters["actions"] = static_cast<double>(played) / static_cast<double>(state.iterations());
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_action_frame"] =
        actionFrames ? static_cast<double>(actionAllocs) / static_cast<double>(actionFrames) : 0.0;
    // Everything an action brings about, in its own frame and in the quiet
    // frames after it (its floating numbers, shakes and the figure's way home).
    state.counters["allocs_per_action"] =
        played ? static_cast<double>(actionAllocs + quietAllocs) / static_cast<double>(played) : 0.0;
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0;
    state.counters["allocs_per_build_frame"] =
        buildFrames ? static_cast<double>(buildAllocs) / static_cast<double>(buildFrames) : 0.0;
    state.counters["frames_waiting_on_downloads"] = static_cast<double>(scene.waitedFrames);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BattleOfActions)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
