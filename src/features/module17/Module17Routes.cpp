// Route calls of the module 17 feature: every module 17 message goes to the
// main controller's module 17 controller.

#include "core/AppGlobals.h"
#include "features/module17/CModule17Controller.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

ERouteResult Module17(TRouteInput& input) {
    CModule17Controller* controller = AppGlobals::GetModule17Controller();
    if (!controller) return ERouteResult::NoReceiver;
    controller->HandleMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule17Bindings[] = {
    {"CModule17Controller.OnModule17", &Module17},
};

[[maybe_unused]] const bool kModule17Bound = CNetRouteTable::Bind(kModule17Bindings);

}  // namespace
