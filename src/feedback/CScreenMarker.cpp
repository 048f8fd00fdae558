/*
 * Carries a world target's position to the screen through the world camera and back into UI space
 * through the UI camera, then moves its own object there. SetTarget stores the references and
 * places the marker at once.
 */
#include "feedback/CScreenMarker.h"

#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "ui/CUICamera.h"

ENGINE_REGISTER(CScreenMarker);

void CScreenMarker::SetTarget(engine::Transform* target, engine::Camera* worldCamera, engine::Camera* uiCamera) {
    target_ = target;
    worldCamera_ = worldCamera;
    uiCamera_ = uiCamera;
    Follow();
}

void CScreenMarker::Follow() {
    const engine::Transform* target = target_.get();
    if (!target) return;
    const engine::Camera* world = worldCamera_ ? worldCamera_.get() : engine::Camera::main();
    const engine::Camera* ui = uiCamera_ ? uiCamera_.get() : CUICamera::GetFirstCamera();
    if (!world || !ui) return;
    const engine::Vector3 screen = world->WorldToScreenPoint(target->position());
    // Behind the camera the projection mirrors the object onto the screen:
    // the marker stays where it was.
    if (screen.z < 0.0f) return;
    engine::Transform* own = transform();
    const engine::Vector3 at = ui->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f));
    const engine::Vector3 was = own->position();
    // Only x and y follow the target; the marker keeps its own z, and an unchanged position is not
    // written again.
    if (at.x != was.x || at.y != was.y) own->set_position(engine::Vector3(at.x, at.y, was.z));
}
