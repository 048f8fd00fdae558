/*
 * Registers a body with its world and holds the moves asked of it until a physics step may apply
 * them. MovePosition and MoveRotation store a target with a due time and raise movesPending;
 * ApplyPendingMoves later writes the targets that are due to the transform. Attaching or
 * destroying a body also raises the attachment count, which makes colliders look for their body
 * again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

ENGINE_REGISTER(Rigidbody);

// Moves still waiting on the other body and its registration are not taken over.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      mass_(other.mass_),
      velocity_(other.velocity_) {}

Rigidbody::~Rigidbody() {
    // Before any collider can read this body again.
    Physics::NoteAttachmentChange();
    if (!systems_) return;
    systems_->bodies.Remove(this);
    systems_->physicsChanged = true;
}

void Rigidbody::OnAttached() {
    Physics::NoteAttachmentChange();
    if (systems_ || !gameObject()) return;
    systems_ = &WorldSystems::For(gameObject()->world());
    systems_->bodies.Add(this);
    systems_->physicsChanged = true;
}

double Rigidbody::DueTime() const {
    const TimeState& t = gameObject()->world().time();
    // Asked during a fixed step: that step's physics moves it; otherwise the next one.
    return t.inFixedStep ? t.fixedTime : t.fixedTime + t.fixedDeltaTime * 0.5;
}

// A second call before the move is applied replaces both the target and the due time, so only the
// last one counts.
void Rigidbody::MovePosition(const Vector3& position) {
    pendingPosition_ = position;
    positionDue_ = DueTime();
    hasPosition_ = true;
    if (systems_) systems_->movesPending = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    pendingRotation_ = rotation;
    rotationDue_ = DueTime();
    hasRotation_ = true;
    if (systems_) systems_->movesPending = true;
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

// Returns whether a move still waits. Position and rotation have their own due times, so one can
// be applied while the other stays.
bool Rigidbody::ApplyPendingMoves(double fixedTime) {
    // An inactive object keeps its moves; they are applied by the first call that finds it active
    // and the time reached.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return hasPosition_ || hasRotation_;
    if (hasPosition_ && fixedTime >= positionDue_) {
        hasPosition_ = false;
        transform()->set_position(pendingPosition_);
    }
    if (hasRotation_ && fixedTime >= rotationDue_) {
        hasRotation_ = false;
        transform()->set_rotation(pendingRotation_);
    }
    return hasPosition_ || hasRotation_;
}

// ---------------------------------------------------------------------------

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* Collision::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
