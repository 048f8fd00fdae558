/*
 * Ties a collider to its world's registry and answers bounds, ray and body queries for it. Both
 * bounds and Raycast rest on the virtual GetWorldBox, so a shape that supplies its box gets them
 * from here. Changes that can alter a ray's answer are noted with Physics.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/OrientedBox.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

ENGINE_REGISTER(Collider);

// The registration and the found body stay behind, so the copy registers itself and looks for its
// own body once attached.
Collider::Collider(const Collider& other)
    : Component(other), enabled_(other.enabled_), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // The registry holds bare pointers, so this one must be taken out before the object is gone.
    if (systems_) systems_->colliders.Remove(this);
    Physics::NoteSceneChange();
}

void Collider::OnAttached() {
    // No attachment count is 0, so this forces a fresh search for the body, even when the collider
    // is already registered.
    bodyFoundAt_ = 0;
    if (systems_ || !gameObject()) return;
    systems_ = &WorldSystems::For(gameObject()->world());
    systems_->colliders.Add(this);
    Physics::NoteSceneChange();
}

void Collider::set_enabled(bool value) noexcept {
    if (enabled_ == value) return;
    enabled_ = value;
    Physics::NoteSceneChange();
}

void Collider::set_isTrigger(bool value) noexcept {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    Physics::NoteSceneChange();
}

bool Collider::GetWorldBox(OrientedBox&) const { return false; }

Bounds Collider::bounds() const {
    OrientedBox box;
    if (!GetWorldBox(box)) return Bounds(gameObject() ? transform()->position() : Vector3(), Vector3());
    Vector3 extents;
    for (int j = 0; j < 3; ++j) {
        float e = 0.0f;
        // Each box axis adds its reach along world axis j. A box with half extents of 1, turned 45
        // degrees about z, reaches 0.707 + 0.707 = 1.414 along x.
        for (int i = 0; i < 3; ++i) e += std::fabs(box.axis[i][j]) * box.half[i];
        extents[j] = e;
    }
    return Bounds(box.center, extents * 2.0f);
}

Rigidbody* Collider::attachedRigidbody() const {
    const std::uint64_t changes = Physics::attachmentChanges();
    if (bodyFoundAt_ == changes) return body_;
    // A null result is kept as well, so a collider without a body does not climb its parents again
    // until the count moves.
    body_ = nullptr;
    for (const Transform* t = gameObject() ? transform() : nullptr; t && !body_; t = t->parent())
        body_ = t->gameObject()->GetComponent<Rigidbody>();
    bodyFoundAt_ = changes;
    return body_;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    OrientedBox box;
    if (!GetWorldBox(box)) return false;
    float distance;
    Vector3 normal;
    // The hit is written only after this test passes; on a miss the caller's value is left as it
    // was.
    if (!box.Raycast(ray.origin(), ray.direction(), maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

// ---------------------------------------------------------------------------

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
