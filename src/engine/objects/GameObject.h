#pragma once
// An object of the scene: a name, an active flag, a layer and a tag, a
// transform always, and the components attached to it. The world owns it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/BehaviourPool.h"
#include "engine/objects/Component.h"

namespace engine {

class Transform;
class World;

class GameObject final : public Object {
public:
    // Makes an active object at the root of the current world's scene.
    static GameObject* Create(std::string name = "New Game Object");

    ~GameObject() override;
    // Made and dropped as scenes change: kept in the behaviour pool.
    static void* operator new(std::size_t size) { return BehaviourPool::AllocatePart(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::FreePart(memory, size); }
    const char* TypeName() const noexcept override { return "GameObject"; }
    void set_name(std::string_view name) override;

    Transform* transform() const noexcept { return transform_; }
    World& world() const noexcept { return *world_; }

    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool value);

    int layer() const noexcept { return layer_; }
    void set_layer(int layer);
    const std::string& tag() const noexcept { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Adds a component: for an active object it wakes at once (Awake, then
    // OnEnable); its Start comes before its first Update, in the next frame
    // when added during an update.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(Attach(std::unique_ptr<Component>(new T())));
    }
    // Adds a component by its class name; null (and a logged error) for an unknown name.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method on every component that has it; with
    // RequireReceiver a missing receiver is reported. Inactive objects get nothing.
    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, SendMessageOptions options) {
        SendMessage(method, {}, options);
    }
    // The same for the object and every active descendant.
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same for the object and each of its ancestors.
    void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // The first active object of that name, or along a path "a/b/c" from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    static constexpr std::size_t kComponentsReserved = 4;
    friend class World;
    friend class Transform;
    friend class Component;

    GameObject(World& world, std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    // Calls method on each component that has it; true when one did.
    bool DeliverMessage(std::string_view method, const MessageArg& arg);

    template <class T, class Visit>
    void VisitChildren(bool includeInactive, Visit&& visit) const;

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepOnLoad_ = false;
    bool pendingDestroy_ = false;
    std::int32_t worldIndex_ = -1;
};

}  // namespace engine

#include "engine/objects/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class Visit>
void GameObject::VisitChildren(bool includeInactive, Visit&& visit) const {
    // Depth first, the object itself first; returns early when visit says so.
    struct Walker {
        bool includeInactive;
        Visit& visit;
        bool Walk(const GameObject* go) {
            if (!includeInactive && !go->activeInHierarchy()) return false;
            for (const auto& c : go->components_)
                if (T* t = dynamic_cast<T*>(c.get()))
                    if (visit(t)) return true;
            for (int i = 0, n = go->transform_->childCount(); i < n; ++i)
                if (Walk(go->transform_->GetChild(i)->gameObject())) return true;
            return false;
        }
    };
    Walker{includeInactive, visit}.Walk(this);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitChildren<T>(includeInactive, [&](T* t) {
        found = t;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitChildren<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject()->activeInHierarchy())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive)
                       : std::vector<T*>{};
}

}  // namespace engine
