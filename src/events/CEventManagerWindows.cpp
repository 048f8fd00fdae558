// The event manager's registration of named windows and sprite animations
// with its handler table's registries, and the hooks that reach it from the
// toolkit's panel start and the sprite animations' completion reports.

#include "core/AppGlobals.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CMessageHandlerTable.h"
#include "toolkit/UIPanel.h"
#include "ui/CPanelRegistry.h"
#include "ui/CSpriteAnimRegistry.h"
#include "ui/CSpriteFrameAnim.h"
#include "ui/CUiRegistries.h"

CPanelRegistry* CEventManager::GetPanelRegistry() const noexcept {
    return runner_ && runner_->GetHandlerTable() ? &runner_->GetHandlerTable()->GetPanelRegistry() : nullptr;
}

CSpriteAnimRegistry* CEventManager::GetSpriteAnimRegistry() const noexcept {
    return runner_ && runner_->GetHandlerTable() ? &runner_->GetHandlerTable()->GetSpriteAnimRegistry() : nullptr;
}

void CEventManager::RegisterWindow(engine::GameObject* go) {
    if (!go || go->IsDestroyed() || go == gameObject()) return;
    UIPanel* panel = go->GetComponent<UIPanel>();
    CPanelRegistry* registry = GetPanelRegistry();
    if (!panel || !registry) return;
    RegisterWindowByName(go);
    panel->depthRegistry = registry;
}

void CEventManager::RegisterWindowByName(engine::GameObject* go) {
    if (!go || !go->GetComponent<UIPanel>()) return;
    if (CPanelRegistry* registry = GetPanelRegistry()) registry->RegisterPanel(CUiRegistries::KeyOf(go->name()), go);
}

void CEventManager::RegisterSpriteAnimation(CSpriteFrameAnim* anim) {
    if (!anim || !anim->gameObject() || anim->gameObject() == gameObject()) return;
    RegisterSpriteAnimationByName(anim);
}

void CEventManager::RegisterSpriteAnimationByName(CSpriteFrameAnim* anim) {
    if (!anim || !anim->gameObject()) return;
    if (CSpriteAnimRegistry* registry = GetSpriteAnimRegistry())
        registry->Register(CUiRegistries::KeyOf(anim->gameObject()->name()), anim);
}

void CEventManager::RegisterPanelObjects(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    if (!bindingRows_ || bindingRows_->empty() || !bindingIndex_ || bindingIndex_->empty()) return;
    // Each binding component among the object's descendants gets the event
    // id and widget value of its row.
    // joins: CUiBinding
}
