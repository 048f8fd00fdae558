// Route call of the name window: 3/91 goes to its verdict handler (3/102
// reaches its proposal handler through the module 23 window's route).

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/module3/CModule3Sub91Window.h"

namespace {

CModule3Sub91Window* NameWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule3Sub91Window() : nullptr;
}

ERouteResult NameVerdict(TRouteInput& input) {
    CModule3Sub91Window* window = NameWindow();
    if (!window) return ERouteResult::NoReceiver;
    window->OnResult(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kNameWindowBindings[] = {
    {"CModule3Sub91Window.OnModule3Cmd91", &NameVerdict},
};

[[maybe_unused]] const bool kNameWindowBound = CNetRouteTable::Bind(kNameWindowBindings);

}  // namespace
