// The group window's row of the hub's creation order (its root loaded from
// its prefab when it opens) and the module 5 result code 20 that answers
// the player's group text.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "net/CNetDispatcher.h"
#include "net/CPacketReader.h"
#include "screens/group/CGroupWindow.h"

namespace {

// Skipped without a hub or a group window.
ERouteResult GroupTextReply(TRouteInput& input, std::int32_t) {
    CManagerHub* hub = AppGlobals::GetHub();
    CGroupWindow* window = hub ? hub->GetGroupWindow() : nullptr;
    if (!window) return ERouteResult::NoReceiver;
    window->OnTextReply(input.reader.GetMessage());
    return ERouteResult::Handled;
}

[[maybe_unused]] const bool kGroupWindowRows[] = {
    CManagerHub::AddEmptySlotRow<CGroupWindow, CManagerHub::ESlot::GroupWindow>(
        CManagerHub::kGroupWindowRow, "group window"),
    CNetDispatcher::AddFollowUpRow({CNetDispatcher::kFeatureRow, CNetDispatcher::kResultRoute, 20,
                                    "group text answer", &GroupTextReply}),
};

}  // namespace
