// Route call of module 18: every message goes to the local player's step state.

#include "features/module18/CModule18State.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"

namespace {

ERouteResult RouteModule18(TRouteInput& input) {
    CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    if (!player) return ERouteResult::NoReceiver;
    player->GetModule18State().OnModule18Message(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule18Bindings[] = {
    {"CModule18State.OnModule18", &RouteModule18},
};

[[maybe_unused]] const bool kModule18Bound = CNetRouteTable::Bind(kModule18Bindings);

}  // namespace
