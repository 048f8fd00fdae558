// Route calls the player data receives: the local player's record, its
// module 28 data, the bag, the item mark lists and the hub's module 35 view.

#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/Errors.h"
#include "player/CNetMsgHandlers.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "player/CItemMarkLists.h"
#include "player/CModule28Data.h"
#include "player/CModule35View.h"
#include "player/CPlayerInfo.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNoReceiver = ERouteResult::NoReceiver;

// The handler is a template argument, so each instantiation is a plain function that fits a row of
// kBindings without carrying state. It suits handlers that take the message text; those that need
// the command or the reader have their own function below.
template <void (CPlayerInfo::*Handle)(std::string_view)>
ERouteResult GiveLocalRecord(TRouteInput& input) {
    CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    // Without a local record the message is dropped and the caller is told so through the result.
    if (!player) return kNoReceiver;
    (player->*Handle)(input.reader.GetMessage());
    return kHandled;
}

ERouteResult Module48(TRouteInput& input) {
    CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    if (!player) return kNoReceiver;
    // One function serves both commands: 1 is an update, and whatever else arrives here is taken
    // as a state, so a further command bound to it would also land in the second branch.
    if (input.command == 1) player->OnModule48Update(input.reader.GetMessage());
    else player->OnModule48State(input.reader.GetMessage());
    return kHandled;
}

ERouteResult Module28(TRouteInput& input) {
    CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    if (!player) return kNoReceiver;
    // Hands over the reader itself, not its message text as the other routes do, so the module 28
    // data does its own reading.
    player->GetModule28Data().OnModule28(input.reader);
    return kHandled;
}

ERouteResult Inventory(TRouteInput& input) {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return kNoReceiver;
    inventory->OnInventoryMessage(input.reader.GetMessage());
    return kHandled;
}

// The lists, then the idle monitor's mark-list channel: the channel says the
// message arrived, whether or not the lists were there to take it.
ERouteResult MarkLists(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    // A missing hub and a missing list object both end as null, and the result below reports
    // either as no receiver.
    CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr;
    if (lists) lists->OnModule3Cmd92(input.reader.GetMessage());
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CIdleMonitor* monitor = mc->GetIdleMonitor()) monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
    return lists ? kHandled : kNoReceiver;
}

ERouteResult ClearModule35(TRouteInput& input) {
    CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    // An absent record is an error here, where the other routes answer with no receiver; the throw
    // comes before anything has changed.
    if (!player) throw engine::NullReferenceError("module 35: no local player record");
    // Both values are zeroed before the view gets the message, so a view that looks at the record
    // finds them already cleared.
    player->SetModule35Value(0);
    player->SetGrade(0);
    // The view is optional: the record has been cleared by now, so the call counts as handled with
    // or without it.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (auto* view = hub->GetSlot<CModule35View>(CManagerHub::ESlot::Module35View))
            view->OnModule35Cmd2(input.reader.GetMessage());
    return kHandled;
}

constexpr TRouteBinding kBindings[] = {
    {"CPlayerInfo.OnModule2Cmd50", &GiveLocalRecord<&CPlayerInfo::OnMarkValuesMessage>},
    {"CPlayerInfo.OnModule3Cmd100", &GiveLocalRecord<&CPlayerInfo::OnCaptionMessage>},
    {"CPlayerInfo.OnModule48Cmd1/2", &Module48},
    {"CModule28State.OnModule28", &Module28},
    {"CInventory.OnInventoryMessage", &Inventory},
    {"CItemMarkLists.OnModule3Cmd92+CIdleMonitor.MarkActivity", &MarkLists},
    {"CPlayerInfo.ClearModule35+CModule35View.OnModule35Cmd2", &ClearModule35},
};

// Binding happens as a side effect of initialising this constant, before any message can be routed
// through the table by code that runs later.
[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
