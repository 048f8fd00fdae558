// Route calls the group detail window receives: the answer of module 24
// command 9 while the window has a root; other windows take it otherwise.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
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
    // joins: CModule24Controller (the other windows of the answer)
    return ERouteResult::NotInBuild;
}

constexpr TRouteBinding kBindings[] = {
    {"CGroupDetailWindow|CModule24Controller.OnModule24Cmd9", &MemberInfo},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
