// Route calls the event engine receives: the server's decisions (module 6),
// the table-07 reports (module 31 command 1) and the unlock list that the
// start-up gate waits for (module 7).

#include "core/AppGlobals.h"
#include "events/CEventManager.h"
#include "player/CNetMsgHandlers.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNoReceiver = ERouteResult::NoReceiver;

template <void (CEventManager::*Handle)(std::string_view)>
ERouteResult GiveManager(TRouteInput& input) {
    CEventManager* manager = AppGlobals::GetEventManager();
    if (!manager) return kNoReceiver;
    (manager->*Handle)(input.reader.GetMessage());
    return kHandled;
}

ERouteResult UnlockTree(TRouteInput& input) {
    CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    if (!player) return kNoReceiver;
    player->GetUnlockTree().OnModule7(input.reader.GetMessage());
    return kHandled;
}

constexpr TRouteBinding kBindings[] = {
    {"CEventManager.OnModule6Cmd1", &GiveManager<&CEventManager::OnModule6Command1>},
    {"CEventManager.OnModule31Cmd1", &GiveManager<&CEventManager::OnModule31Command1>},
    {"CUnlockTree.OnModule7", &UnlockTree},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
