// Route calls the battle-side stores receive: the module 39 id list of the
// main controller.

#include "battle/CModule39IdList.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

ERouteResult Module39Ids(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    CModule39IdList* list = mc ? mc->GetModule39IdList() : nullptr;
    if (!list) return ERouteResult::NoReceiver;
    list->OnMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CModule39IdList.OnMessage", &Module39Ids},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
