#include "guide/CGuideController.h"

ENGINE_REGISTER(CGuideController);

void CGuideController::AllowObject(engine::GameObject* object) {
    if (!object || IsAllowed(object)) return;
    allowed_.emplace_back(object);
}

bool CGuideController::IsAllowed(const engine::GameObject* object) const {
    if (!object) return false;
    for (const auto& ref : allowed_)
        if (ref.get() == object) return true;
    return false;
}
