#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
// Local values are stored; the world matrix is composed through the parents
// when asked and kept until the transform or a parent changes again.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/objects/BehaviourPool.h"
#include "engine/objects/Component.h"
#include "engine/objects/FrameCounts.h"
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
    void set_localPosition(const Vector3& v);
    const Quaternion& localRotation() const noexcept { return localRotation_; }
    void set_localRotation(const Quaternion& q);
    const Vector3& localScale() const noexcept { return localScale_; }
    void set_localScale(const Vector3& v);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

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

    // The parent's world matrix times this transform's own: kept between
    // changes, so a still hierarchy pays for its matrices once.
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    // Every change of a transform's place anywhere (a move, rotation,
    // scale or new parent) takes the next number of one process-wide count.
    // What depends on places keeps the count it last looked at and compares.
    static std::uint64_t worldChanges() noexcept { return detail::g_frameCounts.transformChanges; }
    // The count at which this transform's world matrix last changed, by its
    // own change or a parent's. A change met while the matrix was already
    // stale keeps the earlier count, which is still later than any look at
    // the matrix since.
    std::uint64_t worldChangedAt() const noexcept { return worldChangedAt_; }
    // The count at which this transform or one below it last changed.
    std::uint64_t subtreeChangedAt() const noexcept { return subtreeChangedAt_; }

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
    // Takes the next change count for this transform and those above it,
    // and marks the world matrices of it and those below it stale.
    void Moved() noexcept;
    void MarkWorldStale(std::uint64_t change) noexcept;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    std::uint64_t worldChangedAt_ = 0;
    std::uint64_t subtreeChangedAt_ = 0;
    // Stale: true from the start, and from a change until the matrix is asked for again.
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace engine
