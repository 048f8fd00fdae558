#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "tween/CTweenEasing.h"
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

}  // namespace
