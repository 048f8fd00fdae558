// Route call of message 199/5: the main controller's 199/5 handler.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "features/module199/CModule199Cmd5Handler.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

ERouteResult Module199Cmd5(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    CModule199Cmd5Handler* handler = mc ? mc->GetModule199Cmd5Handler() : nullptr;
    // Without a main controller or an installed handler the message is reported as not received.
    if (!handler) return ERouteResult::NoReceiver;
    handler->OnMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule199Bindings[] = {
    {"CModule199Controller.OnModule199Cmd5", &Module199Cmd5},
};

// The constant exists for its initializer: Bind runs during static initialization, so the route is
// bound without any explicit call to this code.
[[maybe_unused]] const bool kModule199Bound = CNetRouteTable::Bind(kModule199Bindings);

}  // namespace
