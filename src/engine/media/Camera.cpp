/*
 * Turns points between world, viewport and screen space, and keeps the depth-ordered list of
 * cameras in use. Each camera registers with its world's systems when attached and leaves them
 * when destroyed. World conversions go through viewport space, where the transform, the projection
 * and the aspect meet; screen conversions add the pixel rect, which is worked out from the current
 * screen size on each call. Rays are built from the same conversions, starting on the near plane.
 */
#include "engine/media/Camera.h"

#include "engine/objects/Fields.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

ENGINE_REGISTER(Camera);
ENGINE_FIELDS(Camera, ENGINE_FIELD_AS(orthographic_, "orthographic"), ENGINE_FIELD_AS(orthographicSize_, "orthographicSize"),
              ENGINE_FIELD_AS(near_, "nearClipPlane"), ENGINE_FIELD_AS(far_, "farClipPlane"),
              ENGINE_FIELD_AS(depth_, "depth"), ENGINE_FIELD_AS(cullingMask_, "cullingMask"));

namespace {

bool Live(const Camera* c) { return c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy(); }

}  // namespace

// systems_ is left null on purpose of registration: the copy joins the camera list only through
// its own OnAttached().
Camera::Camera(const Camera& other)
    : Behaviour(other),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      fieldOfView_(other.fieldOfView_),
      near_(other.near_),
      far_(other.far_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      aspect_(other.aspect_),
      rect_(other.rect_),
      clearFlags_(other.clearFlags_),
      backgroundColor_(other.backgroundColor_) {}

Camera::~Camera() {
    if (systems_) systems_->cameras.Remove(this);
}

void Camera::OnAttached() {
    if (systems_ || !gameObject()) return;
    systems_ = &WorldSystems::For(gameObject()->world());
    systems_->cameras.Add(this);
}

Camera* Camera::main() {
    WorldSystems* systems = WorldSystems::Existing();
    if (!systems) return nullptr;
    Camera* first = nullptr;
    // The list is in depth order, so among several tagged cameras the one with the lowest depth
    // wins.
    for (Camera* c : allCameras()) {
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() {
    static const std::vector<Camera*> none;
    WorldSystems* systems = WorldSystems::Existing();
    if (!systems) return none;
    // The buffer belongs to the systems and is refilled by every call, including those made
    // through main() and allCamerasCount(). Calling either while looping over the result rewrites
    // the list being read.
    auto& out = systems->cameraOrder;
    out.clear();
    for (Camera* c : systems->cameras.Items()) {
        if (!Live(c)) continue;
        out.push_back(c);
        // Insertion sort: the new camera moves down past greater depths only. With depths 0, 1 and
        // then 0, the last one passes the 1 and stops behind the first 0, which keeps registration
        // order among equals.
        for (std::size_t i = out.size() - 1; i > 0 && out[i - 1]->depth_ > out[i]->depth_; --i)
            std::swap(out[i - 1], out[i]);
    }
    return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The viewport rect is clipped to the screen.
    const float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
    const float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
    // On a screen 800 wide, a rect from x -0.5 to 0.5 becomes 0 to 400 pixels. The max turns a
    // negative width or height into an empty rect.
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

void Camera::set_pixelRect(const Rect& value) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Without a screen size there is nothing to divide by; the old rect stays and no settings
    // change is counted.
    if (w <= 0.0f || h <= 0.0f) return;
    rect_ = Rect(value.x / w, value.y / h, value.width / w, value.height / h);
    NoteSettingsChange();
}

float Camera::aspect() const {
    // Zero, the default that ResetAspect() restores, means not set, so the ratio follows the pixel
    // rect; an empty height falls back to 1.
    if (aspect_ > 0.0f) return aspect_;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// The camera looks along its transform's forward (+z), up along its up;
// its scale does not change the view.
Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Transform* t = transform();
    // Undoes position and then rotation, leaving the point in camera axes with z as its distance
    // ahead.
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (position - t->position());
    // An orthographic view has the same half height at every distance; in perspective it grows
    // with z, about 5.77 at z 10 for 60 degrees.
    const float halfHeight = orthographic_ ? orthographicSize_
                                           : local.z * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    // With orthographic size 5 and aspect 2, a local point (5, 2.5) gives 5 / 20 + 0.5 = 0.75 and
    // 2.5 / 10 + 0.5 = 0.75.
    return Vector3(local.x / (2.0f * halfWidth) + 0.5f, local.y / (2.0f * halfHeight) + 0.5f, local.z);
}

// Reverses WorldToViewportPoint() step by step, so z must carry the wanted distance. In
// perspective a z of 0 yields the camera's own position for any x and y.
Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Transform* t = transform();
    const float z = position.z;
    const float halfHeight = orthographic_ ? orthographicSize_
                                           : z * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    const Vector3 local((position.x - 0.5f) * 2.0f * halfWidth, (position.y - 0.5f) * 2.0f * halfHeight, z);
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return Vector3(r.x + position.x * r.width, r.y + position.y * r.height, position.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    // An empty pixel rect would divide by zero, so that axis reads 0 instead.
    return Vector3(r.width != 0.0f ? (position.x - r.x) / r.width : 0.0f,
                   r.height != 0.0f ? (position.y - r.y) / r.height : 0.0f, position.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Vector3 origin = ViewportToWorldPoint(Vector3(position.x, position.y, near_));
    // Orthographic rays all run parallel to forward; perspective rays spread out from the camera's
    // position through the near-plane point.
    if (orthographic_) return Ray(origin, transform()->forward());
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine
