/*
 * Registers the panel component and, as it wakes, puts it in its hub slot.
 */
#include "screens/module46/CModule46Panel.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"

ENGINE_REGISTER(CModule46Panel);

void CModule46Panel::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        hub->SetSlot(CManagerHub::ESlot::Module46Panel, this);
}
