/*
 * Measures three engine costs: collecting the hits of a ray, finding the nearest hit, and running
 * a frame with a GUI pass. Each benchmark builds its own clock and world before creating objects,
 * because GameObject::Create is given no world to put them in. Scene building stays outside the
 * timed loops. Items are counted per collider or label, so the rates are per object, not per call.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/media/Camera.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Input.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/objects/World.h"

namespace {

using namespace engine;

// A UI camera over 500 stacked boxes, a ray through all of them.
void BM_RaycastAll500Colliders(benchmark::State& state) {
    ManualClock clock;
    World world(clock);
    Screen::SetResolution(1024, 768);
    auto* camGo = GameObject::Create("UI Camera");
    camGo->transform()->set_position(Vector3(0, 0, -10));
    auto* cam = camGo->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(384);
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::Create("widget");
        go->transform()->set_position(Vector3(static_cast<float>(i % 10) * 4.0f, 0, static_cast<float>(i) * 0.01f));
        // Centres run over x 0 to 36 and each box is 300 wide, so all 500 share x -114 to 150 and
        // y -150 to 150. The ray must stay inside that area to hit them all.
        go->AddComponent<BoxCollider>()->set_size(Vector3(300, 300, 0));
    }
    std::vector<RaycastHit> hits;
    hits.reserve(512);
    const Ray ray = cam->ScreenPointToRay(Vector3(520, 390, 0));
    for (auto _ : state) {
        int n = Physics::RaycastAll(ray, hits);
        benchmark::DoNotOptimize(n);
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_RaycastAll500Colliders);

void BM_RaycastNearest500Colliders(benchmark::State& state) {
    ManualClock clock;
    World world(clock);
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::Create("widget");
        go->transform()->set_position(Vector3(0, 0, static_cast<float>(i)));
        go->transform()->set_rotation(Quaternion::Euler(0, 0, static_cast<float>(i)));
        // Box i spans z from i - 0.25 to i + 0.25, so no two overlap. The ray runs 1.41 from the z
        // axis, inside the half-width of 5 at any rotation, so it crosses all 500; box 0 is
        // nearest, 4.75 from the origin.
        go->AddComponent<BoxCollider>()->set_size(Vector3(10, 10, 0.5f));
    }
    const Ray ray(Vector3(1, 1, -5), Vector3(0, 0, 1));
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_RaycastNearest500Colliders);

class HundredLabels : public MonoBehaviour {
    ENGINE_COMPONENT(HundredLabels, MonoBehaviour)
public:
    // Filled once in the constructor, so the timed frames do not pay for building strings.
    std::vector<std::string> lines;
    HundredLabels() {
        for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i) + ": some value");
    }

protected:
    void OnGUI() override {
        for (int i = 0; i < 100; ++i)
            GUI::Label(Rect(10, 10 + 20.0f * static_cast<float>(i), 400, 20), lines[static_cast<std::size_t>(i)]);
    }
};
ENGINE_REGISTER(HundredLabels);

// One frame whose GUI pass (layout and repaint) draws 100 labels.
void BM_OnGuiFrame100Labels(benchmark::State& state) {
    ManualClock clock;
    World world(clock);
    Input::Attach(world);
    GameObject::Create("log")->AddComponent<HundredLabels>();
    // Untimed frames, so that the component's first-frame work is not measured.
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60.0);
        world.Step();
    }
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        world.Step();
    }
    state.counters["drawn"] = static_cast<double>(GUI::DrawnThisFrame().size());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_OnGuiFrame100Labels);

}  // namespace
