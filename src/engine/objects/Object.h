#pragma once
// Base of everything the engine owns or tracks by identity: scene objects,
// components and assets. Ref<T> is the weak handle code keeps to them.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Errors.h"

namespace engine {

class Object;
class GameObject;
class Transform;
class Component;
class World;
class Prefab;
struct Vector3;
struct Quaternion;

namespace detail {

// Shared between an object and the handles to it; `object` turns null when
// the object is destroyed, which is how a handle reads as null afterwards.
// The engine runs on one thread, so the count is a plain integer.
struct ObjectLife {
    Object* object = nullptr;
    std::uint32_t refs = 0;

    // Made and dropped with every object: kept in the behaviour pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
};

inline void Retain(ObjectLife* life) noexcept {
    if (life) ++life->refs;
}
inline void Release(ObjectLife* life) noexcept {
    if (life && --life->refs == 0) delete life;
}

class RefBase;
// While an object tree is being copied, every handle copied inside it is
// collected here so that handles into the original tree can be pointed at
// the copy afterwards.
extern std::vector<RefBase*>* g_cloneRefs;

class RefBase {
public:
    RefBase() noexcept = default;
    RefBase(ObjectLife* life, std::ptrdiff_t offset) noexcept : life_(life), offset_(offset) {
        Retain(life_);
    }
    RefBase(const RefBase& other) noexcept : life_(other.life_), offset_(other.offset_) {
        Retain(life_);
        if (g_cloneRefs) g_cloneRefs->push_back(this);
    }
    RefBase(RefBase&& other) noexcept : life_(other.life_), offset_(other.offset_) {
        other.life_ = nullptr;
    }
    RefBase& operator=(const RefBase& other) noexcept {
        Retain(other.life_);
        Release(life_);
        life_ = other.life_;
        offset_ = other.offset_;
        return *this;
    }
    RefBase& operator=(RefBase&& other) noexcept {
        if (this != &other) {
            Release(life_);
            life_ = other.life_;
            offset_ = other.offset_;
            other.life_ = nullptr;
        }
        return *this;
    }
    ~RefBase() { Release(life_); }

    Object* RawObject() const noexcept { return life_ ? life_->object : nullptr; }
    // Points the handle at another object of the same class (a copy of its target).
    void Retarget(Object* object) noexcept;

protected:
    // The handle's pointer is the object's address moved by `offset_`, the
    // place of the handle's class inside the object; reading it needs no cast,
    // so handles to classes only declared (not defined) work.
    void* RawTarget() const noexcept {
        Object* o = RawObject();
        return o ? reinterpret_cast<char*>(o) + offset_ : nullptr;
    }

    ObjectLife* life_ = nullptr;
    std::ptrdiff_t offset_ = 0;
};

}  // namespace detail

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object with its own identity; only the name is copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A component reads its object's name; every other object keeps its own.
    const std::string& name() const noexcept { return nameOwner_ ? nameOwner_->name_ : name_; }
    // The name is copied into the kept one, so a new name of no greater
    // length allocates nothing.
    // A name longer than the kept one's room takes room a destroyed object's
    // name left.
    virtual void set_name(std::string_view name);
    int GetInstanceID() const noexcept { return instanceId_; }

    // True once the object was destroyed through the engine (handles read null).
    bool IsDestroyed() const noexcept { return life_->object == nullptr; }

    // Destroys at the end of the current frame (or after `delay` seconds).
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);
    // Copies a scene object or component with its whole tree; the copy's name
    // carries the engine's clone suffix.
    static Object* Instantiate(Object* original);
    static Object* Instantiate(Object* original, const Vector3& position,
                               const Quaternion& rotation);
    template <class T>
    static T* Instantiate(T* original) {
        return static_cast<T*>(Instantiate(static_cast<Object*>(original)));
    }
    // A prefab's copy is the root of the tree it builds (defined in Prefab.cpp).
    static GameObject* Instantiate(Prefab* prefab);
    static GameObject* Instantiate(Prefab* prefab, const Vector3& position, const Quaternion& rotation);

    // The engine's name for the object's class ("GameObject", "CMainController" ...).
    virtual const char* TypeName() const noexcept { return "Object"; }

    static constexpr const char* kCloneSuffix = "(Clone)";

protected:
    // Assets that build scene objects (prefabs) make their copy here; null
    // for objects that cannot be instantiated this way.
    virtual Object* InstantiateAsset(const Vector3* /*position*/, const Quaternion* /*rotation*/) {
        return nullptr;
    }
    // Severs the object's handles so that they read null from now on; the
    // memory stays with whoever owns it.
    void MarkDestroyed() noexcept;

private:
    friend class detail::RefBase;
    friend class World;
    friend class GameObject;
    template <class T>
    friend class Ref;

    // From now on the name read is `owner`'s (a component's object's), so
    // attaching or copying a component copies no text.
    void ShareNameOf(const Object& owner) noexcept {
        nameOwner_ = &owner;
        name_.clear();
    }

    detail::ObjectLife* life_;
    std::string name_;
    const Object* nameOwner_ = nullptr;
    int instanceId_;
};

// Weak handle to an engine object. Reads as null once the object is destroyed;
// dereferencing a null handle throws NullReferenceError.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept : RefBase(LifeOf(object), OffsetOf(object)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) noexcept : Ref(other.get()) {}

    T* get() const noexcept { return static_cast<T*>(RawTarget()); }
    T* operator->() const {
        T* p = get();
        if (!p) ThrowNull();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return RawObject() != nullptr; }
    operator T*() const noexcept { return get(); }

    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }

    void reset() noexcept { *this = Ref(); }

private:
    static detail::ObjectLife* LifeOf(T* object) noexcept {
        return object ? static_cast<Object*>(object)->life_ : nullptr;
    }
    static std::ptrdiff_t OffsetOf(T* object) noexcept {
        if (!object) return 0;
        return reinterpret_cast<char*>(object) -
               reinterpret_cast<char*>(static_cast<Object*>(object));
    }
    [[noreturn]] static void ThrowNull() {
        throw NullReferenceError("The object has been destroyed or was never set");
    }
};

}  // namespace engine
