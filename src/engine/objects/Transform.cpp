/*
 * Keeps an object's place in the tree and its local position, rotation and scale, from which every
 * world value is worked out. Local setters that change something call Moved, which stamps the
 * ancestors and marks cached matrices stale down the tree; the matrices are rebuilt when next
 * read. World setters turn their value into a local one and go through the same local setters.
 * SetParent changes both ends of a parent link together.
 */
#include "engine/objects/Transform.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/objects/SpareRoom.h"
#include "engine/objects/World.h"
#include "engine/physics/Physics.h"

namespace engine {

ENGINE_REGISTER(Transform);

// Only the local values are taken from the other transform; its parent and children are not, so
// the copy has to be attached by its own SetParent call.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// The list holds plain pointers, so the children are not destroyed here; only its room is kept,
// for SetParent to hand out again.
Transform::~Transform() { SpareRoom<std::vector<Transform*>>::Keep(children_); }

namespace {

// Compared exactly, so the smallest change counts as a move, and a NaN, unequal to itself, does so
// each time it is set.
bool Same(const Vector3& a, const Vector3& b) noexcept { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) noexcept {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

// Ancestors get the new number too, so one look at a root's stamp tells whether anything below it
// moved. Descendants are reached through MarkWorldStale.
void Transform::Moved() noexcept {
    const std::uint64_t change = ++detail::g_frameCounts.transformChanges;
    for (Transform* t = this; t; t = t->parent_) t->subtreeChangedAt_ = change;
    MarkWorldStale(change);
}

void Transform::MarkWorldStale(std::uint64_t change) noexcept {
    // A stale matrix has stale ones below it (a matrix is made fresh only
    // after its parent's), so the walk stops there.
    if (worldStale_) return;
    worldStale_ = true;
    inverseStale_ = true;
    // Set only on the step from fresh to stale: with changes 5 and 6 and no matrix read between
    // them, the stamp stays 5.
    worldChangedAt_ = change;
    for (Transform* c : children_) c->MarkWorldStale(change);
}

void Transform::set_localPosition(const Vector3& v) {
    if (Same(v, localPosition_)) return;
    localPosition_ = v;
    Moved();
}

void Transform::set_localRotation(const Quaternion& q) {
    if (Same(q, localRotation_)) return;
    localRotation_ = q;
    Moved();
}

void Transform::set_localScale(const Vector3& v) {
    if (Same(v, localScale_)) return;
    localScale_ = v;
    Moved();
}

void Transform::RemoveChild(Transform* child) {
    // Children mostly leave from one end: a parent that goes lets its last
    // child go first, and a list that is cleared destroys its rows first to
    // last. The last child is looked at first, then the search runs from the
    // front, so either end is found at once.
    if (children_.empty()) return;
    if (children_.back() == child) {
        children_.pop_back();
        return;
    }
    // The last child was ruled out above, so the search ends before it and that position doubles
    // as "not found". Erasing keeps the order of the other siblings.
    auto it = std::find(children_.begin(), children_.end() - 1, child);
    if (it != children_.end() - 1) children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. It
    // runs before anything is changed.
    if (parent && parent->IsChildOf(this))
        throw ArgumentError("a transform cannot become the child of its own descendant");
    Physics::NoteAttachmentChange();
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    if (worldPositionStays) {
        // Read before the links change, since these getters go through parent_.
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) {
        // Fill swaps the list only when it has no capacity at all, so no child already listed can
        // be lost.
        SpareRoom<std::vector<Transform*>>::Fill(parent_->children_);
        parent_->children_.push_back(this);
    }
    // Comes after the new link is set, so that the new ancestors are stamped as well.
    Moved();
    if (worldPositionStays) {
        set_position(worldPos);
        set_rotation(worldRot);
        // Divided axis by axis: a world scale of 6 under a parent scale of 2 becomes a local 3. An
        // axis the parent scales to 0 gets 0 instead of a division by zero.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        set_localScale(Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                               ps.z != 0 ? worldScale.z / ps.z : 0));
    }
    gameObject()->world().PropagateActive(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    return At(children_, index, "child index");
}

// Goes down one name at a time, skipping empty parts, so "Body//Label" finds the same as
// "Body/Label". Among siblings of the same name the first is taken, with no return to try the
// others. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the size is that of the other siblings: moving A in A, B, C to
    // index 5 gives 2, and the order B, C, A. SetAsLastSibling relies on this, as it passes the
    // full child count.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

// Each SetParent call takes the last child off the list, which ends the loop and avoids shifting
// the rest. The children keep their world placement.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldStale_) {
        const Matrix4x4 own = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The parent's matrix is made fresh first, which keeps the rule MarkWorldStale stops on.
        // The returned reference is to the cache, so copy it to keep a value across later moves.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * own : own;
        worldStale_ = false;
    }
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    const Matrix4x4& world = localToWorldMatrix();
    // Has its own flag so that the inverse is computed only when asked for; the call above must
    // come first, as it refreshes the matrix inverted here.
    if (inverseStale_) {
        worldToLocal_ = world.inverse();
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(const Vector3& v) {
    set_localPosition(parent_ ? parent_->InverseTransformPoint(v) : v);
}

// Multiplied up the chain from the local rotations, not taken from the matrix, so scale cannot
// distort it. Nothing is cached, so the cost grows with depth.
Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::set_rotation(const Quaternion& q) {
    set_localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// A plain product per axis that leaves rotation out: 2 under a parent of 3 gives 6, even if the
// parent's axes are turned.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(p->localScale_, s);
    return s;
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // In own space the offset is turned but not scaled, so a length of 1 moves 1 world unit
    // whatever the scale.
    if (relativeTo == Space::World) set_position(position() + translation);
    else set_position(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulerAngles);
    // The order decides the axes: multiplied on the right, the turn is about the transform's own
    // axes; on the left, about the world's.
    if (relativeTo == Space::Self) set_localRotation(localRotation_ * r);
    else set_rotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) set_localRotation(localRotation_ * r);
    else set_rotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (!target) throw NullReferenceError("LookAt: the target transform is missing");
    LookAt(target->position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

// Uses rotation alone, so length is kept; TransformVector goes through the matrix, where scale
// counts too.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

}  // namespace engine
