#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "tween/CTweenEasing.h"
#include "tween/CTweenEngine.h"
#include "tween/CTweenPaths.h"

namespace {

// Each benchmark argument is an ease kind; every iteration eases a small
// sweep of progress values, as a running tween does once per frame.
void BM_EaseCurve(benchmark::State& state) {
    const auto kind = static_cast<CTweenEasing::EaseKind>(state.range(0));
    const CTweenEasing::EaseCurveFunction curve = CTweenEasing::CurveFor(kind);
    state.SetLabel(std::string(CTweenEasing::EaseKindName(kind)));
    constexpr int kSweep = 64;
    std::array<float, kSweep> progress{};
    for (int i = 0; i < kSweep; ++i) progress[i] = static_cast<float>(i) / (kSweep - 1);
    for (auto _ : state) {
        for (float v : progress) benchmark::DoNotOptimize(curve(-3.0f, 12.0f, v));
    }
    state.SetItemsProcessed(state.iterations() * kSweep);
}
BENCHMARK(BM_EaseCurve)->DenseRange(0, CTweenEasing::kCurveCount - 1);

// One point of a move-along-path tween's curve, sampled once per frame.
void BM_SplineInterpolate(benchmark::State& state) {
    const std::vector<engine::Vector3> nodes = {{0, 0, 0}, {2, 3, 0}, {5, 1, 4},
                                                {6, 6, 6}, {9, 2, 1}, {12, 0, 0}};
    const CTweenPaths::TweenSpline spline(CTweenPaths::BuildControlPoints(nodes));
    constexpr int kSweep = 64;
    for (auto _ : state) {
        for (int i = 0; i < kSweep; ++i)
            benchmark::DoNotOptimize(spline.Interpolate(static_cast<float>(i) / (kSweep - 1)));
    }
    state.SetItemsProcessed(state.iterations() * kSweep);
}
BENCHMARK(BM_SplineInterpolate);

// One frame of N move tweens running side by side (the tween's own step,
// apply and messages, inside the world's frame). The steady frame allocates
// nothing; the tween tests check that with a counting allocator.
void BM_TweenSteps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::ManualClock clock;
    engine::World world(clock);
    CTweenEngine::registry.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("tweened");
        CTweenEngine::TweenPositionTo(
            go, CTweenEngine::MakeArgs(CTweenArgs::kPosition, engine::Vector3(static_cast<float>(i), 5.0f, 1.0f),
                                       CTweenArgs::kDuration, 1.0e6f, CTweenArgs::kEase, CTweenEasing::EaseKind::QuadInOut));
    }
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60);
        world.Step();
    }
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    CTweenEngine::registry.clear();
}
BENCHMARK(BM_TweenSteps)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
