#include "toolkit/UIAnchor.h"

#include "engine/media/Camera.h"
#include "engine/objects/UpdateWake.h"
#include "toolkit/UICamera.h"

using namespace engine;

ENGINE_REGISTER(UIAnchor, ENGINE_METHOD(Reposition));

void UIAnchor::Reposition() { Place(); }

void UIAnchor::Update() {
    // A place that stood is where the next run would leave it until the
    // object, its parents or the camera move, or the camera's view changes.
    // Without a camera it looks for one each frame: a dispatcher coming on
    // raises no wake.
    if (Place() == EPlaced::Stood) SleepUpdate(kWakeOnMove | kWakeOnScene);
}

UIAnchor::EPlaced UIAnchor::Place() {
    Camera* cam = uiCamera.get();
    if (!cam) {
        cam = UICamera::FindCameraForLayer(gameObject()->layer());
        if (!cam) return EPlaced::NoCamera;
        uiCamera = cam;
    }
    const Rect r = cam->pixelRect();
    float x = r.x + r.width * 0.5f, y = r.y + r.height * 0.5f;
    switch (side) {
        case Side::BottomLeft: x = r.xMin(); y = r.yMin(); break;
        case Side::Left: x = r.xMin(); break;
        case Side::TopLeft: x = r.xMin(); y = r.yMax(); break;
        case Side::Top: y = r.yMax(); break;
        case Side::TopRight: x = r.xMax(); y = r.yMax(); break;
        case Side::Right: x = r.xMax(); break;
        case Side::BottomRight: x = r.xMax(); y = r.yMin(); break;
        case Side::Bottom: y = r.yMin(); break;
        case Side::Center: break;
    }
    x += relativeOffset.x * r.width + pixelOffset.x;
    y += relativeOffset.y * r.height + pixelOffset.y;
    if (halfPixelOffset) {
        x -= 0.5f;
        y += 0.5f;
    }
    Transform* t = transform();
    // Keep the depth the object has in front of the camera.
    const Vector3 current = cam->WorldToScreenPoint(t->position());
    const Vector3 world = cam->ScreenToWorldPoint(Vector3(x, y, current.z));
    if (world == t->position()) return EPlaced::Stood;
    t->set_position(world);
    return EPlaced::Moved;
}
