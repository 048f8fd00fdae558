#include "screens/module19/CModule19Window.h"

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule19Window, ENGINE_METHOD(OnWaitEnded));

void CModule19Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module19Window, this);
}

void CModule19Window::OnWaitEnded() {
    if (refreshPending != 1) return;
    if (const CAccountSettings* data = AppGlobals::GetAccountSettings(); data && data->IsAutoMode()) {
        // joins: CModule19AutoTrigger (TryTrigger)
        CScreenLogger::Log("module 19 window: the deferred automatic start waits for its trigger component");
    }
    refreshPending = 0;
}

void CModule19Window::SetSceneActive(bool active, std::string_view /*text*/) {
    if (engine::GameObject* scene = sceneObject_.get()) scene->SetActive(active);
}
