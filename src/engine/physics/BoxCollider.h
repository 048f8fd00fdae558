#pragma once
// A box in its object's space (centre and size), turned and scaled with it.

#include "engine/physics/Collider.h"
#include "engine/math/Vector3.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
public:
    BoxCollider() = default;

    const Vector3& center() const noexcept { return center_; }
    void set_center(const Vector3& value) noexcept;
    const Vector3& size() const noexcept { return size_; }
    void set_size(const Vector3& value) noexcept;

    bool GetWorldBox(OrientedBox& box) const override;

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
