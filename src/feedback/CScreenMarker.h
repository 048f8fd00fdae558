#pragma once
// Keeps a marker at the screen position of a world object: each frame the
// object's place seen by the world camera becomes the marker's place under
// the UI camera. The marker keeps its own depth, and stays put while the
// object is behind the world camera.

#include "engine/objects/MonoBehaviour.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CScreenMarker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScreenMarker, engine::MonoBehaviour)
public:
    CScreenMarker() = default;
    CScreenMarker(const CScreenMarker& other) = default;

    // The object to follow; none stops following. Without cameras the main
    // camera and the UI toolkit's first camera are used.
    void SetTarget(engine::Transform* target, engine::Camera* worldCamera = nullptr,
                   engine::Camera* uiCamera = nullptr);
    engine::Transform* GetTarget() const { return target_.get(); }
    // Puts the marker on the target now.
    void Follow();

protected:
    void LateUpdate() override { Follow(); }

private:
    engine::Ref<engine::Transform> target_;
    engine::Ref<engine::Camera> worldCamera_;
    engine::Ref<engine::Camera> uiCamera_;
};
