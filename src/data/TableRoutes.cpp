// Route calls the main controller's table registry receives: a table reload
// order and the list of switched-off features.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "data/CDisabledFeatureList.h"
#include "data/CTableRegistry.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

// Looked up anew for each message; null while there is no main controller or it has no registry.
CTableRegistry* Registry() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetTableRegistry() : nullptr;
}

// Answers NoReceiver without touching the message when the registry is missing.
ERouteResult Reload(TRouteInput& input) {
    CTableRegistry* registry = Registry();
    if (!registry) return ERouteResult::NoReceiver;
    registry->HandleReloadMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

// Needs the list as well as the registry: either one missing gives NoReceiver.
ERouteResult DisabledFeatures(TRouteInput& input) {
    CTableRegistry* registry = Registry();
    CDisabledFeatureList* list = registry ? registry->DisabledFeatures() : nullptr;
    if (!list) return ERouteResult::NoReceiver;
    list->HandleMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CTableRegistry.HandleReloadMessage", &Reload},
    {"CDisabledFeatureList.HandleMessage", &DisabledFeatures},
};

// The initializer does the binding while static objects are set up; the flag itself is not read
// here.
[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
