// AppGlobals' forwarders of the event engine.

#include "core/AppGlobals.h"
#include "events/CEventManager.h"

CEventManager* AppGlobals::GetEventManager() { return Get<CEventManager>(ESlot::EventManager); }

// Without an event manager this answers false, the same as for a dock mode other than 1.
bool AppGlobals::IsUIModeOne() {
    CEventManager* manager = GetEventManager();
    return manager && manager->GetEditorDockMode() == 1;
}
