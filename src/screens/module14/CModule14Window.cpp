#include "screens/module14/CModule14Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule14Window);

void CModule14Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module14Window, this);
}
