// The module 24 window: made with the hub on its own child object.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/module24/CModule24Window.h"

namespace {

constexpr int kModule24WindowRow = 77;

void AddModule24Window(CManagerHub& hub) {
    if (CModule24Window* window = CManagerHub::CreateManagerObject<CModule24Window>())
        hub.SetSlot(CManagerHub::ESlot::Module24Window, window);
}

[[maybe_unused]] const bool kModule24HubRows[] = {
    CManagerHub::AddCreationRow({kModule24WindowRow, "module 24 window", &AddModule24Window}),
};

}  // namespace

CWindowBase* AppGlobals::GetHubChildWindow() {
    CManagerHub* hub = GetHub();
    return hub ? hub->GetModule24Window() : nullptr;
}
