#pragma once
// A fresh world and process state for the window framework: a 1024 × 768
// screen, injected input, the desktop platform, console lines captured, and
// a UI camera (when made) whose orthographic view maps a screen pixel to one
// world unit (screen (512, 384) is world (0, 0)). Probes record the
// notifications they receive.

#include <memory>
#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/platform/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/media/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "engine/media/Texture2D.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "ui/CUICamera.h"

class UiProbe : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UiProbe, engine::MonoBehaviour)
public:
    static std::vector<std::string> log;
    void OnPress(bool v) { log.push_back(name() + (v ? ":press" : ":release")); }
    void OnClick() { log.push_back(name() + ":click"); }
};

class UiFixture : public testing_support::WorldFixture {
protected:
    UiFixture();
    ~UiFixture() override;

    CUICamera* MakeCamera();
    // An object with a w × h box collider centred at world (x, y, z) and a probe.
    engine::GameObject* MakeTarget(const std::string& name, float x, float y, float z, float w, float h);
    CManagerHub* MakeHub();
    // A w × h texture whose pixels come from `alphaAt(x, y)` (bottom-up rows),
    // in an atlas of the given sprites ({"name", "x", "y", "w", "h"} in pixels from the top-left).
    static std::shared_ptr<UIAtlas> MakeAtlas(int w, int h, float (*alphaAt)(int x, int y),
                                              const std::string& spritesJson);
    static engine::Vector2 At(float x, float y) { return engine::Vector2(x + 512.0f, y + 384.0f); }
    void Click(engine::Vector2 at);
    int Count(const std::string& entry) const;
    bool ConsoleHas(const std::string& fragment) const;

    std::shared_ptr<engine::InputSource> input = std::make_shared<engine::InputSource>();
    std::vector<std::string> console;
};
