#include "screens/module29/CModule29Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/module19/CModule19Window.h"

ENGINE_REGISTER(CModule29Window);

bool CModule29Window::IsIndicatorWanted() const {
    if (!currentFlag_) return false;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule19Window* w = hub->GetModule19Window(); w && w->IsShown()) return false;
    return *currentFlag_ == 1;
}
