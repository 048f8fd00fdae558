// The hub's operations on the scene displays that events drive: the status
// displays' reset and the screen effects' kind 4.

#include "core/CManagerHub.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CScreenEffects.h"

void CManagerHub::ResetStatusDisplays() {
    // The animation popup player keeps no counter to clear.
    if (CNamedObjectRegistry* registry = GetNamedObjectRegistry()) registry->SetPendingToken(0);
    if (CDialogueWindow* dialogue = GetSlot<CDialogueWindow>(ESlot::DialogueWindow)) dialogue->SetToken(0);
}

void CManagerHub::SetScreenEffectMode4(std::int32_t value) {
    if (CScreenEffects* effects = GetScreenEffects()) effects->SetMode(4, value);
}
