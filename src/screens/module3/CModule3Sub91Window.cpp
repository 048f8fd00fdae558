#include "screens/module3/CModule3Sub91Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule3Sub91Window);

void CModule3Sub91Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module3Sub91Window, this);
}
