#pragma once
// The named panel objects of the loaded screens and the depth stack every
// registered window belongs to: showing a window pushes it, closing pops it.

#include <map>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "ui/CWindowDepthStack.h"

class CPanelRegistry {
public:
    // Written to the console before the exception's text when a panel start fails.
    static constexpr std::string_view kStartErrorSeparator = " :: panel start failed: ";

    // Stores a new key and registers the object in the depth stack; a key
    // held by a live object changes nothing, one whose object was destroyed
    // is taken over. Failures go to the console.
    void RegisterPanel(std::string_view key, engine::GameObject* go);
    // Forgets the key; the depth stack keeps the object's entry.
    void UnregisterPanel(std::string_view key);
    // False for an empty key; else whether the key is there and its object lives.
    bool TryGetPanel(std::string_view key, engine::GameObject*& go) const;

    // Activates the object and its children, brings it to the front and runs
    // its panel's show callback.
    void PushWindow(engine::GameObject* go);
    // Takes it out of the order, runs its panel's close callback, then
    // deactivates it and its children.
    void PopWindow(engine::GameObject* go);

    CWindowDepthStack& depthStack() noexcept { return stack_; }

private:
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> panels_;
    CWindowDepthStack stack_;
};
