// The event manager's registration of named windows and sprite animations
// with its handler table's registries, and the hooks that reach it from the
// toolkit's panel start and the sprite animations' completion reports.

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "widgets/CUiBinding.h"
#include "toolkit/UIWidget.h"
#include "ui/CWindowHost.h"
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

std::string CEventManager::GetBindingKey(const CUiBinding* binding) {
    return binding ? MakeObjectKey(binding->gameObject()) : std::string();
}

void CEventManager::RegisterPanelObjects(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    if (!bindingRows_ || bindingRows_->empty() || !bindingIndex_ || bindingIndex_->empty()) return;
    for (CUiBinding* binding : go->GetComponentsInChildren<CUiBinding>(true)) {
        const std::string key = GetBindingKey(binding);
        if (key.empty()) continue;
        const std::int32_t at = IndexOfBinding(key);
        if (at < 0) continue;
        const TUiBindingRow& row = (*bindingRows_)[static_cast<std::size_t>(at)];
        binding->SetId(row.EventId);
        if (!binding->GetTarget() && binding->GetName().empty()) binding->Setup(0);
        if (UIWidget* target = binding->GetTarget()) {
            target->set_visibleFlag(row.Key);
            continue;
        }
        engine::Transform* parent = binding->transform()->parent();
        CScreenLogger::LogWarning(fmt::format("{}{}{}{}{}{}{}", kNoTargetBefore, binding->gameObject()->name(),
                                              kNoTargetParent,
                                              parent ? parent->gameObject()->name() : std::string(kNoParent),
                                              kNoTargetKey, row.Key, kNoTargetAfter));
    }
}

void CEventManager::RegisterBinding(engine::GameObject* go) {
    if (!go) return;
    CUiBinding* binding = go->GetComponent<CUiBinding>();
    if (!binding || !binding->GetTarget()) return;
    bindings_.try_emplace(MakeObjectKey(go), engine::Ref<CUiBinding>(binding));
}

void CEventManager::RegisterPanelByName(std::string_view name) {
    CWindowHost* host = AppGlobals::GetWindowHost();
    if (!host || !host->gameObject()) return;
    if (engine::Transform* child = host->transform()->Find(name)) RegisterPanelObjects(child->gameObject());
}
