#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
// Local values are stored; world values are composed through the parents.

#include <string_view>
#include <vector>

#include "engine/objects/BehaviourPool.h"
#include "engine/objects/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
    ENGINE_COMPONENT(Transform, Component)
public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    // Every object has one: kept in the behaviour pool, apart from the scripts.
    static void* operator new(std::size_t size) { return BehaviourPool::AllocatePart(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::FreePart(memory, size); }

    Transform* parent() const noexcept { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void set_parent(Transform* parent) { SetParent(parent, true); }
    Transform* root() const;
    int childCount() const noexcept { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // throws IndexOutOfRangeError
    // A descendant along a path of child names "a/b/c"; null when absent.
    Transform* Find(std::string_view path) const;
    Transform* FindChild(std::string_view path) const { return Find(path); }
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    const Vector3& localPosition() const noexcept { return localPosition_; }
    void set_localPosition(const Vector3& v) { localPosition_ = v; }
    const Quaternion& localRotation() const noexcept { return localRotation_; }
    void set_localRotation(const Quaternion& q) { localRotation_ = q; }
    const Vector3& localScale() const noexcept { return localScale_; }
    void set_localScale(const Vector3& v) { localScale_ = v; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    void set_position(const Vector3& v);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) {
        Rotate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

private:
    friend class GameObject;
    friend class World;
    void RemoveChild(Transform* child);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
