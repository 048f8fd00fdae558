/*
 * Puts the window into its hub slot on waking, and only the instance sharing the hub's object does
 * so.
 */
#include "screens/module42/CModule42Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule42Window);

void CModule42Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module42Window, this);
}
