// The module 20 notice window: made with the hub, which keeps it, and the
// route of module 20.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/notices/CModule20Window.h"

namespace {

constexpr int kModule20WindowRow = 67;

void AddModule20Window(CManagerHub& hub) {
    if (CModule20Window* window = CManagerHub::CreateManagerObject<CModule20Window>()) {
        // Kept across closes: the pages' texts stay with the window.
        window->SetDestroyOnClose(false);
        hub.SetSlot(CManagerHub::ESlot::Module20Window, window);
    }
}

ERouteResult RouteModule20(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule20Window* window = hub ? hub->GetModule20Window() : nullptr;
    if (!window) return ERouteResult::NoReceiver;
    window->OnModule20(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule20Bindings[] = {
    {"CModule20Receiver.OnModule20", &RouteModule20},
};

[[maybe_unused]] const bool kModule20Rows[] = {
    CManagerHub::AddCreationRow({kModule20WindowRow, "module 20 window", &AddModule20Window}),
    CNetRouteTable::Bind(kModule20Bindings),
};

}  // namespace
