/*
 * Turns pixel deltas into local moves of the target, but only while a press is held.
 */
#include "toolkit/UIDragObject.h"

#include "engine/media/Camera.h"
#include "toolkit/UICamera.h"

using namespace engine;

ENGINE_REGISTER(UIDragObject, ENGINE_METHOD(OnPress), ENGINE_METHOD(OnDrag));

void UIDragObject::OnPress(bool pressed) {
    if (enabled() && gameObject()->activeInHierarchy()) pressed_ = pressed;
}

void UIDragObject::OnDrag(Vector2 delta) {
    if (!enabled() || !pressed_) return;
    Transform* t = target.get();
    if (!t) t = transform();
    Vector3 world(delta.x, delta.y, 0.0f);
    if (Camera* cam = UICamera::currentCamera) {
        const Vector3 screen = cam->WorldToScreenPoint(t->position());
        // Both points share the target's screen depth, so their difference is the world move that
        // matches the pixel delta there.
        world = cam->ScreenToWorldPoint(screen + Vector3(delta.x, delta.y, 0.0f)) - cam->ScreenToWorldPoint(screen);
    }
    // The axes are those of the target's parent.
    Vector3 local = t->parent() ? t->parent()->InverseTransformVector(world) : world;
    // A zero component locks that axis; the default scale locks z.
    local = Vector3::Scale(local, scale);
    t->set_localPosition(t->localPosition() + local);
}
