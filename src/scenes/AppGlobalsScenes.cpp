// The scripted-scene forwarders of the process-wide slots.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "scenes/CDialogueWindow.h"

CDialogueWindow* AppGlobals::GetDialogueWindow() {
    CManagerHub* hub = GetHub();
    return hub ? hub->GetSlot<CDialogueWindow>(CManagerHub::ESlot::DialogueWindow) : nullptr;
}
