#include "widgets/CUiBinding.h"

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "toolkit/UIWidget.h"

ENGINE_REGISTER(CUiBinding);

void CUiBinding::Start() {
    if (name_.empty()) Setup(0);
}

void CUiBinding::Setup(std::int32_t) {
    try {
        name_ = gameObject()->name();
        CEventManager* manager = AppGlobals::GetUIManager();
        if (!manager) return;
        engine::Transform* child = transform()->Find(kChildName);
        child_ = child ? child->gameObject() : nullptr;
        target_ = child ? child->gameObject()->GetComponent<UIWidget>() : nullptr;
        manager->RegisterBinding(gameObject());
    } catch (const std::exception& e) {
        CScreenLogger::LogWarning(gameObject()->name() + ": binding set-up failed: " + e.what());
    }
}
