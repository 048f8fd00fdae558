/*
 * Places the object through UICamera's current camera, and leaves it alone while there is none.
 */
#include "toolkit/UICursor.h"

#include "engine/media/Camera.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "toolkit/UICamera.h"

ENGINE_REGISTER(UICursor);

void UICursor::Update() {
    engine::Camera* cam = UICamera::currentCamera;
    if (!cam) return;
    engine::Transform* t = transform();
    engine::Vector3 point = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    // Depth stays the object's own; only x and y follow the pointer.
    point.z = t->position().z;
    t->set_position(point);
    t->set_localPosition(t->localPosition() + offset);
}
