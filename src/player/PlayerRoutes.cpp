// Route calls the local player record receives.

#include "engine/objects/Errors.h"
#include "net/CNetMsgHandlers.h"
#include "net/CNetRouteTable.h"
#include "player/CPlayerInfo.h"

namespace {

ERouteResult ClearModule35(TRouteInput&) {
    CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    if (!player) throw engine::NullReferenceError("module 35: no local player record");
    player->SetModule35Value(0);
    player->SetGrade(0);
    // The hub's module 35 view follows here when it holds one.
    // joins: CModule35View
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CPlayerInfo.ClearModule35+CModule35View.OnModule35Cmd2", &ClearModule35},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
