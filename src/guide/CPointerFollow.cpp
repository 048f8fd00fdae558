/*
 * Turns the mouse position into a world point through the held camera on each Update and moves its
 * own transform there.
 */
#include "guide/CPointerFollow.h"

#include "engine/media/Camera.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"

ENGINE_REGISTER(CPointerFollow);

void CPointerFollow::SetCamera(engine::Camera* camera) {
    camera_ = camera;
}

void CPointerFollow::Update() {
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Transform* t = transform();
    const engine::Vector3 at = t->position();
    // The converted point's own z is dropped in favour of the object's.
    t->set_position(engine::Vector3(world.x, world.y, at.z));
}
