/*
 * Puts the list window into its hub slot on waking; an instance on another object leaves the slot
 * untouched.
 */
#include "screens/module42/CModule42ListWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule42ListWindow);

void CModule42ListWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module42ListWindow, this);
}
