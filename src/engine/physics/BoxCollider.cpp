/*
 * Turns a centre and size kept in object space into an oriented box in world space. The setters
 * note a scene change only when a value differs, so that ray answers kept against that count are
 * not dropped for nothing. GetWorldBox stores nothing: it works the box out from the transform on
 * each call.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/objects/Fields.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/OrientedBox.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

ENGINE_REGISTER(BoxCollider);
ENGINE_FIELDS(BoxCollider, ENGINE_FIELD_AS(center_, "center"), ENGINE_FIELD_AS(size_, "size"));

void BoxCollider::set_center(const Vector3& value) noexcept {
    if (value.x == center_.x && value.y == center_.y && value.z == center_.z) return;
    center_ = value;
    Physics::NoteSceneChange();
}

void BoxCollider::set_size(const Vector3& value) noexcept {
    if (value.x == size_.x && value.y == size_.y && value.z == size_.z) return;
    size_ = value;
    Physics::NoteSceneChange();
}

bool BoxCollider::GetWorldBox(OrientedBox& box) const {
    if (!gameObject()) return false;
    const Matrix4x4 m = transform()->localToWorldMatrix();
    box.center = m.MultiplyPoint3x4(center_);
    static constexpr Vector3 kUnit[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    bool flat[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        // The length of the transformed unit axis is the scale along it: size 2 under scale 3
        // gives a half extent of 3 * 2 * 0.5 = 3.
        const Vector3 v = m.MultiplyVector(kUnit[i]);
        const float length = v.magnitude();
        if (length > 1e-12f) {
            box.axis[i] = v / length;
            box.half[i] = length * std::fabs(size_[i]) * 0.5f;
        } else {
            flat[i] = true;
            box.half[i] = 0.0f;
        }
    }
    // An axis scaled to nothing still needs a direction: across the other two.
    for (int i = 0; i < 3; ++i) {
        if (!flat[i]) continue;
        const int a = (i + 1) % 3, b = (i + 2) % 3;
        // With a second flat axis there is no pair to cross, and its direction may not be set yet;
        // the zero vector then fails the length test and the unit axis stands in.
        Vector3 n = flat[a] || flat[b] ? Vector3() : Vector3::Cross(box.axis[a], box.axis[b]);
        box.axis[i] = n.sqrMagnitude() > 1e-12f ? n.normalized() : kUnit[i];
    }
    return true;
}

}  // namespace engine
