// The module 15 timers: added to the hub's object at its wake-up, and the
// route of module 15 command 1.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "features/module15/CModule15TimerList.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

constexpr int kTimerListRow = 66;

void AddModule15TimerList(CManagerHub& hub) { hub.GetTimerList(); }

ERouteResult Module15Timer(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return ERouteResult::NoReceiver;
    hub->GetTimerList()->OnTimerMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule15Bindings[] = {
    {"CModule15Receiver.OnModule15Cmd1", &Module15Timer},
};

[[maybe_unused]] const bool kModule15Rows[] = {
    CManagerHub::AddCreationRow({kTimerListRow, "module 15 timers", &AddModule15TimerList}),
    CNetRouteTable::Bind(kModule15Bindings),
};

}  // namespace
