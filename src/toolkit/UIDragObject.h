#pragma once
// Drags a target (its own object unless set) with the pointer; `scale`
// chooses the axes.

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class UIDragObject : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIDragObject, engine::MonoBehaviour)
public:
    UIDragObject() = default;

    engine::Ref<engine::Transform> target;
    engine::Vector3 scale{1.0f, 1.0f, 0.0f};

    bool isDragging() const noexcept { return pressed_; }

    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);

private:
    bool pressed_ = false;
};
