// AppGlobals' window forwarders: the window host's slot and registry, the
// window depth stack and the panel registry.

#include "core/AppGlobals.h"
#include "engine/objects/GameObject.h"
#include "ui/CPanelRegistry.h"
#include "ui/CUiRegistries.h"
#include "ui/CWindowHost.h"

CWindowRegistry* AppGlobals::GetWindowRegistry() {
    CWindowHost* host = GetWindowHost();
    return host ? &host->GetRegistry() : nullptr;
}

// The panel registry belongs to the event manager's handler table; until the
// event engine exists the UI keeps the process's one (CUiRegistries).
void AppGlobals::AddToWindowStack(engine::GameObject* go) {
    if (!go) return;
    CUiRegistries::GetPanelRegistry().PushWindow(go);
}

void AppGlobals::RemoveFromWindowStack(engine::GameObject* go) {
    if (!go) return;
    CUiRegistries::GetPanelRegistry().PopWindow(go);
}

void AppGlobals::UnregisterPanel(std::string_view key) { CUiRegistries::GetPanelRegistry().UnregisterPanel(key); }

void AppGlobals::DestroyUIObject(engine::GameObject* go, bool unregister) {
    if (!go || go->IsDestroyed()) return;
    // The resource registry's entry and the bundle of that name are released
    // here once those exist.
    if (unregister) UnregisterPanel(CUiRegistries::KeyOf(go->name()));
    engine::Object::Destroy(go);
}
