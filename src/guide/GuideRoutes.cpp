// Route call of the guide: module 34, the server's guide flags.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "guide/CGuideController.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

// Without a hub or guide controller the message is not taken from the reader, and the caller
// learns that nobody received it.
ERouteResult Module34(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    if (!guide) return ERouteResult::NoReceiver;
    guide->OnModule34(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CGuideController.OnModule34", &Module34},
};

// Binding is a side effect of initialising this constant, so it needs no call from elsewhere.
[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
