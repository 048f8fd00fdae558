/*
 * Builds a headless UI of camera, panels, widgets and colliders, lets it settle, then times whole
 * frames under a moving mouse. The clock is manual, so every frame advances it before stepping the
 * world. UICamera holds state outside the world and is therefore reset both before the scene is
 * built and after the timing.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/media/Camera.h"
#include "engine/objects/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Screen.h"
#include "engine/objects/World.h"
#include "toolkit/UITools.h"
#include "toolkit/UICamera.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"

namespace {

using namespace engine;

// One frame of a UI of 300 widgets under 10 clipped panels, the dispatcher
// raycasting under a mouse that moves a little every frame.
void BM_ToolkitFrame(benchmark::State& state) {
    ManualClock clock;
    World world(clock);
    Screen::SetResolution(1024, 768);
    auto input = std::make_shared<InputSource>();
    Input::Attach(world, input);
    UICamera::ResetState();

    GameObject* camGo = GameObject::Create("UI Camera");
    camGo->transform()->set_position(Vector3(0, 0, -100));
    Camera* cam = camGo->AddComponent<Camera>();
    cam->set_orthographic(true);
    // Half the screen height of 768, so one world unit covers one pixel.
    cam->set_orthographicSize(384);
    camGo->AddComponent<UICamera>();

    const int panels = 10, perPanel = 30;
    for (int p = 0; p < panels; ++p) {
        GameObject* panelGo = GameObject::Create("Panel");
        UIPanel* panel = panelGo->AddComponent<UIPanel>();
        panel->set_clipping(UIPanel::kAlphaClip);
        panel->set_clipRange(Vector4(0, 0, 800, 600));
        panelGo->transform()->set_position(Vector3(0, 0, static_cast<float>(p)));
        for (int i = 0; i < perPanel; ++i) {
            GameObject* go = UITools::AddChild(panelGo);
            // Three rows of ten: x runs from -300 to 240 and y from -200 to -120.
            go->transform()->set_localPosition(Vector3((i % 10) * 60.0f - 300, (i / 10) * 40.0f - 200, 0));
            go->transform()->set_localScale(Vector3(50, 30, 1));
            if (i % 2 == 0) go->AddComponent<UISprite>()->set_spriteName("button");
            else go->AddComponent<UILabel>()->set_text("label");
            // Only the first column gets colliders, three per panel.
            if (i % 10 == 0) UITools::AddWidgetCollider(go);
        }
    }
    // Unmeasured frames, so that first-time setup stays out of the figure.
    for (int i = 0; i < 10; ++i) {
        clock.Advance(1.0 / 60.0);
        world.Step();
    }
    // Screen point (212, 184) is world point (-300, -200), the first widget of each panel. The
    // mouse moves right to 401, then jumps back.
    float x = 212;
    for (auto _ : state) {
        x = x > 400 ? 212 : x + 1;
        input->MouseMove(Vector2(x, 184));
        clock.Advance(1.0 / 60.0);
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * panels * perPanel);
    UICamera::ResetState();
}
BENCHMARK(BM_ToolkitFrame);

}  // namespace
