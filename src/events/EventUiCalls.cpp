// The event manager's side of the window framework's registries: while it is
// there it keeps the panel and sprite animation registries and takes their
// registrations, and the UI manager binds the named children of shown windows
// and started panels.

#include "core/AppGlobals.h"
#include "events/CEventManager.h"
#include "ui/CUiRegistries.h"

namespace {

CPanelRegistry* PanelRegistry() {
    CEventManager* manager = AppGlobals::GetEventManager();
    return manager ? manager->GetPanelRegistry() : nullptr;
}

CSpriteAnimRegistry* SpriteAnimRegistry() {
    CEventManager* manager = AppGlobals::GetEventManager();
    return manager ? manager->GetSpriteAnimRegistry() : nullptr;
}

bool RegisterWindow(engine::GameObject* go) {
    CEventManager* manager = AppGlobals::GetEventManager();
    if (manager) manager->RegisterWindow(go);
    return manager != nullptr;
}

bool RegisterSpriteAnimation(CSpriteFrameAnim* anim) {
    CEventManager* manager = AppGlobals::GetEventManager();
    if (manager) manager->RegisterSpriteAnimation(anim);
    return manager != nullptr;
}

void RegisterPanelObjects(engine::GameObject* go) {
    if (CEventManager* manager = AppGlobals::GetUIManager()) manager->RegisterPanelObjects(go);
}

[[maybe_unused]] const bool kCalls = CUiRegistries::SetManagerCalls({
    .panelRegistry = &PanelRegistry,
    .spriteAnimRegistry = &SpriteAnimRegistry,
    .registerWindow = &RegisterWindow,
    .registerSpriteAnimation = &RegisterSpriteAnimation,
    .registerPanelObjects = &RegisterPanelObjects,
});

}  // namespace
