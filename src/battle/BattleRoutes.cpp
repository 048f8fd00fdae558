// The battle's route call: every module 10 payload goes to the hub's battle
// controller.

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

ERouteResult BattleMessage(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    if (!battle) return ERouteResult::NoReceiver;
    battle->OnBattleMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CBattleController.OnBattleMessage", &BattleMessage},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
