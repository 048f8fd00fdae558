#pragma once
// A world for the pointer helpers: a 1024 × 768 screen, injected input, a
// UI camera whose orthographic view maps one screen pixel to one UI unit
// (UI (0, 0) is the screen's centre), and the hub; downloads are refused.

#include <memory>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/math/Vector2.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Screen.h"
#include "support/RefusingDownloads.h"
#include "support/WorldFixture.h"
#include "toolkit/UICamera.h"

class PointerFixture : public testing_support::WorldFixture {
protected:
    PointerFixture() {
        AppGlobals::Clear();
        refusing.Apply();
        UICamera::ResetState();
        engine::Screen::SetResolution(1024, 768);
        engine::Input::Attach(*world, input);
        camera = MakeCamera("UI Camera");
        camera->gameObject()->AddComponent<UICamera>();
    }
    ~PointerFixture() override {
        AppGlobals::Clear();
        UICamera::ResetState();
    }

    static engine::Camera* MakeCamera(const char* name) {
        return MakeUiCameraObject(name)->GetComponent<engine::Camera>();
    }

    CManagerHub* MakeHub() {
        hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
        Frame();
        return hub;
    }

    // The screen point of a UI point.
    static engine::Vector2 At(float x, float y) { return engine::Vector2(x + 512.0f, y + 384.0f); }
    // Each call is one frame with the pointer at (x, y).
    void Press(float x, float y) {
        input->MouseMove(At(x, y));
        input->MouseDown(0, At(x, y));
        Frame();
    }
    void HoldAt(float x, float y, double dt = kFrame) {
        input->MouseMove(At(x, y));
        Frame(dt);
    }
    void Release(float x, float y) {
        input->MouseMove(At(x, y));
        input->MouseUp(0, At(x, y));
        Frame();
    }

    std::shared_ptr<engine::InputSource> input = std::make_shared<engine::InputSource>();
    engine::Camera* camera = nullptr;
    CManagerHub* hub = nullptr;
    testing_support::RefusingDownloads refusing;
};
