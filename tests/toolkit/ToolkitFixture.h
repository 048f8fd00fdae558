#pragma once
// A world with an injected input source, a 1024 × 768 screen and one UI
// camera whose orthographic view maps a screen pixel to one world unit
// (screen (512, 384) is world (0, 0)). Probes record the notifications
// they receive.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/media/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "support/WorldFixture.h"
#include "toolkit/UICamera.h"

// Writes "name:Notification[:arg]" into the shared log.
class ToolkitProbe : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ToolkitProbe, engine::MonoBehaviour)
public:
    static std::vector<std::string> log;
    void OnHover(bool v) { Put("OnHover", v ? "1" : "0"); }
    void OnPress(bool v) { Put("OnPress", v ? "1" : "0"); }
    void OnClick() { Put("OnClick", ""); }
    void OnDoubleClick() { Put("OnDoubleClick", ""); }
    void OnDrag(engine::Vector2) { Put("OnDrag", ""); }
    void OnDrop(engine::GameObject* go) { Put("OnDrop", go ? go->name() : "none"); }
    void OnTooltip(bool v) { Put("OnTooltip", v ? "1" : "0"); }

private:
    void Put(const char* what, const std::string& arg) {
        log.push_back(name() + ":" + what + (arg.empty() ? "" : ":" + arg));
    }
};

class ToolkitFixture : public testing_support::WorldFixture {
protected:
    ToolkitFixture();
    ~ToolkitFixture() override;

    // The dispatcher is T (a UICamera or a subclass).
    template <class T = UICamera>
    T* MakeCamera() {
        return MakeUiCameraObject()->AddComponent<T>();
    }
    // A probe object with a w × h box collider centred at world (x, y, z).
    engine::GameObject* MakeButton(const std::string& name, float x, float y, float z, float w = 100, float h = 100);
    // Screen position of world (x, y).
    static engine::Vector2 At(float x, float y) { return engine::Vector2(x + 512.0f, y + 384.0f); }
    bool Has(const std::string& entry) const;
    int Count(const std::string& entry) const;

    std::shared_ptr<engine::InputSource> input = std::make_shared<engine::InputSource>();
};
