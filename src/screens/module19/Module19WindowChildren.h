#pragma once
// What the module 19 window's sources share to reach the children of its
// root: a component by child name, an object's active switch, and the
// error for a child that the window's layout must hold.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "features/module19/CModule19Controller.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"

template <class T>
T* CModule19Window::Part(const engine::GameObject* parent, std::string_view name) const {
    return parent ? CCommonUtil::FindChildComponent<T>(parent, name) : nullptr;
}

class CMainWindow;

namespace module19_window {

// The object of a component reference, none for none.
template <class R>
engine::GameObject* ObjectOf(const R& part) {
    auto* p = part.get();
    return p ? p->gameObject() : nullptr;
}

// Sets the object of a component reference active; nothing for none.
template <class R>
void ShowPart(const R& part, bool shown) {
    CCommonUtil::SetObjectActive(ObjectOf(part), shown);
}

template <class T>
T& Required(T* value, std::string_view name) {
    if (!value) throw engine::NullReferenceError("module 19 window: no " + std::string(name));
    return *value;
}

inline CModule19Controller* Controller() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Controller() : nullptr;
}

inline CModule19Controller& RequireController() {
    return Required(Controller(), "module 19 controller");
}

// The child object at the path; none for none.
inline engine::GameObject* Child(const engine::GameObject* parent, std::string_view name) {
    return parent ? CCommonUtil::FindChild(parent, name) : nullptr;
}

// Whether the module 19 data's automatic mode is on (off without the data).
inline bool AutoMode() {
    const CAccountSettings* data = AppGlobals::GetAccountSettings();
    return data && data->IsAutoMode();
}

// A group's kind (its table 21 value); 0 without the table.
inline std::uint8_t GroupKind(std::int32_t groupId) {
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    return table21 ? table21->Lookup(groupId) : 0;
}

// The hub's main window; none without them.
inline CMainWindow* HubMainWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

// A callback that runs one of the window's operations while the window lives.
inline std::function<void()> Later(CModule19Window* window, void (CModule19Window::*operation)()) {
    engine::Ref<CModule19Window> self(window);
    return [self, operation] {
        if (CModule19Window* live = self.get()) (live->*operation)();
    };
}

}  // namespace module19_window
