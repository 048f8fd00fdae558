// The module 24 window: made with the hub on its own child object.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/module24/CModule24Window.h"

namespace {

constexpr int kModule24WindowRow = 77;

[[maybe_unused]] const bool kModule24HubRows[] = {
    CManagerHub::AddSlotRow<CModule24Window, CManagerHub::ESlot::Module24Window>(
        kModule24WindowRow, "module 24 window"),
};

}  // namespace

CWindowBase* AppGlobals::GetHubChildWindow() {
    CManagerHub* hub = GetHub();
    return hub ? hub->GetModule24Window() : nullptr;
}
