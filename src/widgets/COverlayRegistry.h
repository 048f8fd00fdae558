#pragma once
// Overlays by name: registered objects move under the window host and stay
// hidden until they are shown by name.

#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class COverlayRegistry : public engine::MonoBehaviour {
    ENGINE_COMPONENT(COverlayRegistry, engine::MonoBehaviour)
public:
    static constexpr float kOverlayDepth = -70.0f;
    // Moves the object under the window host at (0, 0, -70), keeps it by its
    // name and hides it; nothing for none.
    void Register(engine::GameObject* object);
    engine::GameObject* Find(std::string_view name) const;

private:
    std::vector<engine::Ref<engine::GameObject>> overlays_;
};
