#pragma once
// Base of the shapes that rays hit and that touch each other. Registered with
// its world's physics while it exists; only enabled colliders on active
// objects take part.

#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/objects/Component.h"

namespace engine {

struct OrientedBox;
struct RaycastHit;
struct Ray;
class Rigidbody;
class WorldSystems;

class Collider : public Component {
    ENGINE_COMPONENT(Collider, Component)
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool value) noexcept;
    bool isTrigger() const noexcept { return isTrigger_; }
    void set_isTrigger(bool value) noexcept;

    // The world-space box that holds the shape.
    virtual Bounds bounds() const;
    // The rigidbody on this object or its nearest ancestor that has one,
    // switched off or not. Looked for again only after a change of parents or
    // bodies somewhere (Physics::attachmentChanges).
    Rigidbody* attachedRigidbody() const;
    // This shape alone, whatever its enabled flag and layer.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape as a world box; false when it has none (an abstract collider).
    virtual bool GetWorldBox(OrientedBox& box) const;

protected:
    void OnAttached() override;

private:
    WorldSystems* systems_ = nullptr;
    // The body last found and the attachment count it was found at.
    mutable Rigidbody* body_ = nullptr;
    mutable std::uint64_t bodyFoundAt_ = 0;
    bool enabled_ = true;
    bool isTrigger_ = false;
};

}  // namespace engine
