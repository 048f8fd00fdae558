#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/World.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/AllocationCounter.h"
#include "BenchContent.h"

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

// `frames` frames of a 60 fps client.
void StepFrames(engine::ManualClock& clock, engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(1.0 / 60);
        world.Step();
    }
}

// Frames as items, and the heap allocations per frame since `before`.
void ReportFrames(benchmark::State& state, long before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(testing_support::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

// `objects` scene objects, each with a script that updates, one that
// updates and late-updates and one that does neither, past their first frames.
void FillIdleWorld(engine::ManualClock& clock, engine::World& world, int objects) {
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("object");
        go->AddComponent<IdleScript>();
        go->AddComponent<IdleScript2>();
        go->AddComponent<IdleScript3>();
    }
    StepFrames(clock, world, 3);
}

// An idle frame of that world.
void BM_IdleFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    FillIdleWorld(clock, world, static_cast<int>(state.range(0)));
    long before = testing_support::HeapAllocations();
    for (auto _ : state) StepFrames(clock, world, 1);
    ReportFrames(state, before);
}
BENCHMARK(BM_IdleFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor of the idle frame: the same calls (two updates and one late
// update an object) as plain virtual calls over a vector of objects made one
// after another on the heap, each as large as the script it stands for with
// its counter where the script keeps its own, so that the figure beside it is
// what the frame adds over bare dispatch. Devirtualization is off for the
// loop: the compiler sees every override in this file and would otherwise
// turn the update calls into inline increments, which no frame loop can do.
struct TFloorScript {
    virtual ~TFloorScript() = default;
    virtual void Update() { ++ticks; }
    virtual void LateUpdate() {}
    std::byte body[sizeof(IdleScript) - sizeof(void*) - 2 * sizeof(int)] = {};
    int ticks = 0;
    int late = 0;
};
struct TFloorScript2 : TFloorScript {
    void LateUpdate() override { ++late; }
};
static_assert(sizeof(TFloorScript) == sizeof(IdleScript) && sizeof(TFloorScript2) == sizeof(IdleScript2));
struct TFloorScript3 {
    std::byte body[sizeof(IdleScript3)] = {};
};

// GCC keeps the floor's calls virtual on request; clang has no such switch.
#if defined(__clang__)
#define BENCH_NO_DEVIRTUALIZE
#else
#define BENCH_NO_DEVIRTUALIZE gnu::optimize("no-devirtualize")
#endif

// The floor's objects: the calls of `objects` objects, made one after
// another on the heap as the engine's scripts are.
struct TFloor {
    std::vector<std::unique_ptr<TFloorScript>> owned;
    std::vector<std::unique_ptr<TFloorScript3>> idle;
    std::vector<TFloorScript*> updates, lates;

    explicit TFloor(int objects) {
        for (int i = 0; i < objects; ++i) {
            owned.push_back(std::make_unique<TFloorScript>());
            updates.push_back(owned.back().get());
            owned.push_back(std::make_unique<TFloorScript2>());
            updates.push_back(owned.back().get());
            lates.push_back(owned.back().get());
            idle.push_back(std::make_unique<TFloorScript3>());
        }
    }
    [[BENCH_NO_DEVIRTUALIZE, gnu::noinline]] void Frame() {
        for (TFloorScript* s : updates) s->Update();
        for (TFloorScript* s : lates) s->LateUpdate();
        benchmark::ClobberMemory();
    }
};

void BM_IdleFrameFloor(benchmark::State& state) {
    TFloor floor(static_cast<int>(state.range(0)));
    for (auto _ : state) floor.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleFrameFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The engine's idle frame and its floor side by side, in turns of 100
// frames each timed in the thread's CPU time, so that their ratio holds on a
// busy machine: the time given is the whole turn's (100 frames of each),
// `frame_us` the engine's frame, `floor_us` the floor's, `ratio` the one
// over the other.
void BM_IdleFrameBesideFloor(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::ManualClock clock;
    engine::World world(clock);
    FillIdleWorld(clock, world, objects);
    TFloor floor(objects);
    constexpr int kTurn = 100;
    double engineSeconds = 0, floorSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = testing_support::HeapAllocations();
        const double t0 = bench_support::ThreadSeconds();
        for (int i = 0; i < kTurn; ++i) {
            clock.Advance(1.0 / 60);
            world.Step();
        }
        const double t1 = bench_support::ThreadSeconds();
        allocations += testing_support::HeapAllocations() - before;
        for (int i = 0; i < kTurn; ++i) floor.Frame();
        const double t2 = bench_support::ThreadSeconds();
        engineSeconds += t1 - t0;
        floorSeconds += t2 - t1;
        state.SetIterationTime(t2 - t0);
    }
    const double frames = static_cast<double>(state.iterations()) * kTurn;
    state.counters["frame_us"] = engineSeconds / frames * 1e6;
    state.counters["floor_us"] = floorSeconds / frames * 1e6;
    state.counters["ratio"] = floorSeconds > 0 ? engineSeconds / floorSeconds : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_IdleFrameBesideFloor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

// A mini-game's frame: a few boxes with bodies move every frame among
// state.range(0) still buttons, each a box with two scripts at the foot of a
// window tree six objects deep, whose objects carry scripts too. Every move
// sends the physics over all the boxes again. Items are frames.
void BM_MovingBodiesFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    constexpr int kDepth = 6;
    constexpr int kBodies = 8;
    engine::Transform* panel = nullptr;
    for (int level = 0; level < kDepth; ++level) {
        GameObject* go = GameObject::Create("level");
        go->AddComponent<IdleScript3>();
        go->AddComponent<IdleScript3>();
        go->transform()->SetParent(panel, false);
        panel = go->transform();
    }
    const int buttons = static_cast<int>(state.range(0));
    for (int i = 0; i < buttons; ++i) {
        GameObject* go = GameObject::Create("button");
        go->transform()->SetParent(panel, false);
        go->transform()->set_localPosition(
            engine::Vector3(static_cast<float>(i % 40) * 20, static_cast<float>(i / 40) * 20, 0));
        go->AddComponent<IdleScript3>();
        go->AddComponent<IdleScript3>();
        go->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(10, 10, 0));
    }
    std::vector<engine::Transform*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        GameObject* go = GameObject::Create("piece");
        go->transform()->SetParent(panel, false);
        go->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        GameObject* shape = GameObject::Create("shape");
        shape->transform()->SetParent(go->transform(), false);
        shape->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(4, 4, 0));
        bodies.push_back(go->transform());
    }
    StepFrames(clock, world, 3);
    // The pieces fall past the rows, in front of them, and wrap round.
    int frame = 0;
    const long before = testing_support::HeapAllocations();
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kBodies; ++i)
            bodies[static_cast<std::size_t>(i)]->set_localPosition(
                engine::Vector3(static_cast<float>(i) * 90 + 5, static_cast<float>((frame * 3 + i * 37) % 600), -1));
        StepFrames(clock, world, 1);
    }
    ReportFrames(state, before);
}
BENCHMARK(BM_MovingBodiesFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A list of state.range(0) rows, each with a button's collider, made under
// one parent and destroyed again at the end of a frame: the world's
// collider list takes and lets go of each row in one step. Items are rows.
void BM_ColliderRowsComeAndGo(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    const int rows = static_cast<int>(state.range(0));
    GameObject* list = GameObject::Create("list");
    GameObject* row = GameObject::Create("row");
    row->AddComponent<engine::BoxCollider>();
    row->SetActive(false);
    std::vector<GameObject*> made;
    made.reserve(static_cast<std::size_t>(rows));
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < rows; ++i) {
            auto* copy = static_cast<GameObject*>(engine::Object::Instantiate(row));
            copy->transform()->SetParent(list->transform(), false);
            made.push_back(copy);
        }
        for (GameObject* copy : made) engine::Object::Destroy(copy);
        clock.Advance(1.0 / 60);
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["us_per_row"] = benchmark::Counter(static_cast<double>(state.iterations() * rows),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColliderRowsComeAndGo)->Arg(10)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

}  // namespace
