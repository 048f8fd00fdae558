#include "battle/CBattleController.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"

ENGINE_REGISTER(CBattleController);

CBattleController::CBattleController(const CBattleController& other) : MonoBehaviour(other) {}

void CBattleController::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::BattleController, this);
}
