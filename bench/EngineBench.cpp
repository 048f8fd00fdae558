#include <benchmark/benchmark.h>

#include "engine/Object.h"

static void BM_RefRead(benchmark::State& state) {
    engine::Object o("x");
    engine::Ref<engine::Object> r(&o);
    for (auto _ : state) benchmark::DoNotOptimize(r.get());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RefRead);
