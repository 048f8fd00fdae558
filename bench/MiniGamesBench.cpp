// The arcade mini-games over main play, opened as an event opens them,
// played through a round to their own close and destroyed by the panel,
// 1,000 times a kind: whether a game keeps anything after its round. The
// counters are those of the window open and close cycles (objects,
// heap_bytes, resident_bytes, allocs_per_cycle), each a cycle's growth from
// the end of cycle 100 to the end of the last, so that what the first
// rounds fill once (atlases, sounds, pools) is left out.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "BenchContent.h"
#include "BenchWorld.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "minigames/CMiniGamePanel.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessDriver.h"

namespace {

using bench_support::ClientWorld;
using testing_support::HeadlessDriver;

constexpr int kCycles = 1000;
constexpr int kSettledCycles = 100;
// A frame of play: the longest the clock gives one.
constexpr double kPlayFrame = 1.0 / 3.0;
constexpr double kShortFrame = 1.0 / 60.0;
// A round ends well within this (the puzzle's minute and its close).
constexpr int kMaxRoundFrames = 600;

// A player at the screen: presses where the round asks, a frame at a time.
class TPlayer {
public:
    TPlayer(ClientWorld& client, CMiniGamePanel& panel) : client_(client), panel_(panel) {
        engine::Input::Attach(*engine::World::Current(), input_);
    }

    bool Running() const { return panel_.GetGame() != nullptr; }
    void Frame(double dt = kPlayFrame) {
        client_.Frame(dt);
        ++frames_;
    }
    long FramesPlayed() const { return frames_; }
    void Frames(int count, double dt = kPlayFrame) {
        for (int i = 0; i < count && Running(); ++i) Frame(dt);
    }
    void Press(engine::Vector2 at) {
        input_->MouseMove(at);
        input_->MouseDown(0, at);
        Frame(kShortFrame);
    }
    void Release(engine::Vector2 at) {
        input_->MouseUp(0, at);
        Frame(kShortFrame);
    }
    void Click(engine::Vector2 at) {
        Press(at);
        Release(at);
    }
    // A click on the shown object at `path` (nothing when it is not shown).
    void Click(const std::string& path) {
        if (auto at = PointOf(path)) Click(*at);
    }
    void MoveTo(engine::Vector2 at) { input_->MouseMove(at); }
    static std::optional<engine::Vector2> PointOf(const std::string& path) {
        engine::GameObject* go = HeadlessDriver::FindActive(path);
        return go ? HeadlessDriver::ScreenPointOf(go) : std::nullopt;
    }
    // Frames of play with `each` before each, until the game has closed itself.
    bool PlayOut(const std::function<void(int)>& each) {
        for (int frame = 0; frame < kMaxRoundFrames && Running(); ++frame) {
            if (each) each(frame);
            if (Running()) Frame();
        }
        return !Running();
    }

private:
    ClientWorld& client_;
    CMiniGamePanel& panel_;
    std::shared_ptr<engine::InputSource> input_ = std::make_shared<engine::InputSource>();
    long frames_ = 0;
};

// One round of the kind, from its opening to the close it makes itself.
bool PlayRound(TPlayer& player, std::int32_t kind) {
    // The game comes up before its buttons take clicks.
    player.Frames(90, kShortFrame);
    switch (kind) {
        case 1:  // the race, steered at the road's middle; a press goes on after a crash
            player.Click("MiniGameA(Clone)/Intro/IntroBegin");
            player.MoveTo({512, 200});
            return player.PlayOut([&](int frame) {
                if (frame % 10 == 9) player.Click(engine::Vector2{512, 200});
            });
        case 2:  // the puzzle: each piece dropped on its own cell
            player.Click("MiniGameE(Clone)/BeginButton");
            for (int frame = 0; frame < 60 && !TPlayer::PointOf("Piece_puzzle_00"); ++frame) player.Frame();
            for (int k = 0; k < 20; ++k) {
                const auto from = TPlayer::PointOf(fmt::format("Piece_puzzle_{:02}", k));
                if (!from) return false;
                const engine::Vector2 to(static_cast<float>(310 + 101 * (k / 4)), static_cast<float>(528 - 96 * (k % 4)));
                player.Press(*from);
                player.MoveTo(to);
                player.Frame(kShortFrame);
                player.Release(to);
            }
            return player.PlayOut({});
        case 3:  // the moles: a swing at a hole each frame
            player.Click("MiniGameD(Clone)/RestartButton");
            return player.PlayOut([&](int frame) { player.Click(fmt::format("MiniGameD(Clone)/Holes/HitArea{}", frame % 7)); });
        case 4:  // the odd one out: a card a second
            player.Click("MiniGameB(Clone)/Intro/IntroBegin");
            return player.PlayOut([&](int frame) {
                if (frame % 3 == 0) player.Click(fmt::format("MiniGameB(Clone)/CardButton{}", 1 + frame / 3 % 4));
            });
        case 5:  // the throws: started, then a press on the game's box every 3.3 s
            player.Frames(4);
            player.Click("MiniGameThrow(Clone)/StartButton");
            return player.PlayOut([&](int frame) {
                if (frame % 10 == 9) player.Click(engine::Vector2{200, 600});
            });
        case 6:  // the catcher, walked left and right by the pointer
            player.Click("MiniGameC(Clone)/RestartButton");
            return player.PlayOut([&](int frame) { player.MoveTo({frame % 6 < 3 ? 200.0f : 824.0f, 300}); });
        default: return false;
    }
}

void BM_MiniGameRounds(benchmark::State& state) {
    const auto kind = static_cast<std::int32_t>(state.range(0));
    ClientWorld client;
    if (!client.Failure().empty()) {
        state.SkipWithError(client.Failure().c_str());
        return;
    }
    CMiniGamePanel* panel = client.Hub() ? client.Hub()->GetMiniGamePanel() : nullptr;
    if (!panel) {
        state.SkipWithError("no mini-game panel");
        return;
    }
    engine::World* world = engine::World::Current();
    TPlayer player(client, *panel);
    int won = 0;
    const auto cycle = [&] {
        panel->Open(kind);
        if (!panel->GetGame()) return false;
        const bool ended = PlayRound(player, kind);
        // The panel destroys the game in the frame after its close; the end of frame takes it.
        player.Frame(kShortFrame);
        player.Frame(kShortFrame);
        won += panel->GetLastResult();
        return ended;
    };
    for (auto _ : state) {
        for (int i = 0; i < kSettledCycles; ++i)
            if (!cycle()) {
                state.SkipWithError(fmt::format("kind {}: round {} did not end", kind, i + 1).c_str());
                return;
            }
        const std::size_t objects = world->objectCount();
        const std::size_t heap = mallinfo2().uordblks;
        const long resident = bench_support::ResidentBytes();
        const long allocations = testing_support::HeapAllocations();
        for (int i = kSettledCycles; i < kCycles; ++i)
            if (!cycle()) {
                state.SkipWithError(fmt::format("kind {}: round {} did not end", kind, i + 1).c_str());
                return;
            }
        const double per = 1.0 / (kCycles - kSettledCycles);
        state.counters["objects"] = (static_cast<double>(world->objectCount()) - static_cast<double>(objects)) * per;
        state.counters["heap_bytes"] = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heap)) * per;
        state.counters["resident_bytes"] = static_cast<double>(bench_support::ResidentBytes() - resident) * per;
        state.counters["allocs_per_cycle"] =
            static_cast<double>(testing_support::HeapAllocations() - allocations) * per;
    }
    state.counters["frames_per_round"] = static_cast<double>(player.FramesPlayed()) / kCycles;
    state.counters["rounds_won"] = won;
    state.SetItemsProcessed(kCycles);
}
BENCHMARK(BM_MiniGameRounds)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
