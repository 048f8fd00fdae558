#include <benchmark/benchmark.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/World.h"
#include "support/AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::MonoBehaviour;

class IdleScript : public MonoBehaviour {
    ENGINE_COMPONENT(IdleScript, MonoBehaviour)
public:
    int ticks = 0;
    int late = 0;
    void Poke() { ++ticks; }
    void Nothing() {}

protected:
    void Update() override { ++ticks; }
};
ENGINE_REGISTER(IdleScript, ENGINE_METHOD(Poke), ENGINE_METHOD(Nothing));

class IdleScript2 : public IdleScript {
    ENGINE_COMPONENT(IdleScript2, IdleScript)
protected:
    void LateUpdate() override { ++late; }
};
ENGINE_REGISTER(IdleScript2);

class IdleScript3 : public MonoBehaviour {
    ENGINE_COMPONENT(IdleScript3, MonoBehaviour)
};
ENGINE_REGISTER(IdleScript3);

void BM_IdleFrame1000Objects(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("object");
        go->AddComponent<IdleScript>();
        go->AddComponent<IdleScript2>();
        go->AddComponent<IdleScript3>();
    }
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60);
        world.Step();
    }
    long before = testing_support::HeapAllocations();
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        world.Step();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(testing_support::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleFrame1000Objects)->Unit(benchmark::kMicrosecond);

void BM_SendMessageByName(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    GameObject* go = GameObject::Create("target");
    go->AddComponent<IdleScript>();
    go->AddComponent<IdleScript2>();
    go->AddComponent<IdleScript3>();
    engine::MessageArg none;
    for (auto _ : state) go->SendMessage("Poke", none, engine::SendMessageOptions::DontRequireReceiver);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendMessageByName);

void BM_InvokeScheduling(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    auto* script = GameObject::Create("target")->AddComponent<IdleScript>();
    clock.Advance(1.0 / 60);
    world.Step();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) script->Invoke("Nothing", 0.001f * static_cast<float>(i % 10));
        clock.Advance(1.0);
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InvokeScheduling);

}  // namespace
