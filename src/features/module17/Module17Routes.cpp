// Route calls of the module 17 feature: every module 17 message goes to the
// main controller's module 17 controller, the module 3 commands 26 and 27 to
// its module 17 receiver.

#include "core/AppGlobals.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Receiver.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

ERouteResult Module17(TRouteInput& input) {
    CModule17Controller* controller = AppGlobals::GetModule17Controller();
    if (!controller) return ERouteResult::NoReceiver;
    controller->HandleMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

ERouteResult Module3Cmd26And27(TRouteInput& input) {
    CModule17Receiver* receiver = CModule17Receiver::Find();
    if (!receiver) return ERouteResult::NoReceiver;
    receiver->HandleMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule17Bindings[] = {
    {"CModule17Controller.OnModule17", &Module17},
    {"CModule17Receiver.OnModule3Cmd26/27", &Module3Cmd26And27},
};

[[maybe_unused]] const bool kModule17Bound = CNetRouteTable::Bind(kModule17Bindings);

}  // namespace
