#pragma once
// A part attached to a game object. The engine's classes and the game's
// scripts are components; the object owns them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/ClassInfo.h"
#include "engine/objects/MessageArg.h"
#include "engine/objects/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Its lookup templates are defined in GameObject.h, which scripts include
// through MonoBehaviour.h.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& GetClass() const { return StaticClass(); }
    const char* TypeName() const noexcept override { return "Component"; }

    GameObject* gameObject() const noexcept { return gameObject_; }
    Transform* transform() const;
    void set_name(std::string_view name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    void SendMessage(std::string_view method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(std::string_view method, SendMessageOptions options) const {
        SendMessage(method, {}, options);
    }
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

protected:
    // Calls made by the owning object as its state changes.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class World;
    template <class>
    friend class ComponentRegistry;
    GameObject* gameObject_ = nullptr;
    // Its place in the world's registry of its kind (cameras, colliders ...).
    std::int32_t registrySlot_ = -1;
};

}  // namespace engine
