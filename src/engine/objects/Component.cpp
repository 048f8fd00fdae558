/*
 * Forwards a component's questions and messages to the game object that owns it. While detached,
 * transform() and tag() throw because they have nothing to return, whereas CompareTag gives false,
 * GetComponent gives null and messages are dropped.
 */
#include "engine/objects/Component.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

namespace engine {

const ClassInfo& Component::StaticClass() {
    // The null base ends every walk up the class chain here; with null create and clone functions,
    // asking this record for an instance yields null.
    static const ClassInfo info("Component", typeid(Component), nullptr, {}, nullptr, nullptr, 0);
    return info;
}

Component::~Component() = default;

Transform* Component::transform() const {
    if (!gameObject_) throw NullReferenceError("the component is not attached to an object");
    return gameObject_->transform();
}

void Component::set_name(std::string_view name) {
    // An attached component has no separate name to set: renaming it renames its object.
    if (gameObject_) gameObject_->set_name(name);
    else Object::set_name(name);
}

const std::string& Component::tag() const {
    if (!gameObject_) throw NullReferenceError("the component is not attached to an object");
    return gameObject_->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

Component* Component::GetComponent(std::string_view typeName) const {
    return gameObject_ ? gameObject_->GetComponent(typeName) : nullptr;
}

void Component::SendMessage(std::string_view method, const MessageArg& arg,
                            SendMessageOptions options) const {
    if (gameObject_) gameObject_->SendMessage(method, arg, options);
}

void Component::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                 SendMessageOptions options) const {
    if (gameObject_) gameObject_->BroadcastMessage(method, arg, options);
}

}  // namespace engine
