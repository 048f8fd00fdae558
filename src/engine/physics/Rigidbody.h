#pragma once
// A body the physics moves. The stand-in simulates no forces: MovePosition
// and MoveRotation take effect at the next fixed step, and the boxes it
// carries report OnCollisionEnter when they start to overlap another box.

#include "engine/objects/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class WorldSystems;

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody, Component)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool isKinematic() const noexcept { return isKinematic_; }
    void set_isKinematic(bool value) noexcept { isKinematic_ = value; }
    bool useGravity() const noexcept { return useGravity_; }
    void set_useGravity(bool value) noexcept { useGravity_ = value; }
    float mass() const noexcept { return mass_; }
    void set_mass(float value) noexcept { mass_ = value; }
    const Vector3& velocity() const noexcept { return velocity_; }
    void set_velocity(const Vector3& value) noexcept { velocity_ = value; }

    // The body's place is its transform's.
    Vector3 position() const;
    Quaternion rotation() const;

    // Applies the moves asked before the fixed step that ends at `fixedTime`;
    // true when a move is still waiting (its object is switched off).
    bool ApplyPendingMoves(double fixedTime);

protected:
    void OnAttached() override;

private:
    double DueTime() const;

    WorldSystems* systems_ = nullptr;
    Vector3 pendingPosition_;
    Quaternion pendingRotation_ = Quaternion::identity;
    double positionDue_ = 0.0;
    double rotationDue_ = 0.0;
    bool hasPosition_ = false;
    bool hasRotation_ = false;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    Vector3 velocity_;
};

}  // namespace engine
