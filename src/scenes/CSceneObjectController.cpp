/*
 * Keeps the state handed to the figure; ApplyAction only records the latest request.
 */
#include "scenes/CSceneObjectController.h"

#include "toolkit/UISprite.h"

ENGINE_REGISTER(CSceneObjectController);

// A copy takes the mode and side flags; other fields start at the header's defaults.
CSceneObjectController::CSceneObjectController(const CSceneObjectController& other)
    : MonoBehaviour(other), mode_(other.mode_), sideFlagA_(other.sideFlagA_), sideFlagB_(other.sideFlagB_) {}

void CSceneObjectController::SetBodySprite(UISprite* sprite) { bodySprite_ = sprite; }

void CSceneObjectController::ApplyAction(engine::GameObject* target, std::int32_t action) {
    (void)target;
    lastAction_ = action;
}
