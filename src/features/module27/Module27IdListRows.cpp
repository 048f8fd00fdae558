// The module 27 id list on the main controller's object and the route of
// module 27 command 2.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "features/module27/CModule27IdList.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

// Unnumbered in the start-up order: after the numbered steps.
constexpr int kModule27IdListStep = 67;

void AddModule27IdList(CMainController& mc) {
    if (!mc.GetComponent<CModule27IdList>()) mc.gameObject()->AddComponent<CModule27IdList>();
}

ERouteResult RouteModule27IdList(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    CModule27IdList* list = mc ? mc->GetModule27IdList() : nullptr;
    if (!list) return ERouteResult::NoReceiver;
    list->OnIdList(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule27IdBindings[] = {
    {"CItemPageSource.OnModule27Cmd2", &RouteModule27IdList},
};

[[maybe_unused]] const bool kModule27IdRows[] = {
    CMainController::AddStartupStep({kModule27IdListStep, "module 27 id list", &AddModule27IdList}),
    CNetRouteTable::Bind(kModule27IdBindings),
};

}  // namespace
