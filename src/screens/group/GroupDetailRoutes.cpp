// Route calls the group detail window receives: the answer of module 24
// command 9 while the window has a root; otherwise the module 24 controller
// hands it to the first other window that has one.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "features/module24/CModule24Controller.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/group/CGroupDetailWindow.h"

namespace {

ERouteResult MemberInfo(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    CGroupDetailWindow* window = hub ? hub->GetGroupDetailWindow() : nullptr;
    if (window && window->GetRoot()) {
        window->OnMemberInfo(input.reader.GetMessage());
        return ERouteResult::Handled;
    }
    CModule24Controller* module24 = CModule24Controller::Find();
    if (!module24) return ERouteResult::NoReceiver;
    module24->OnMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CGroupDetailWindow|CModule24Controller.OnModule24Cmd9", &MemberInfo},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
