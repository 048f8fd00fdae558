// Route calls the progress controller receives: module 45, and the second
// switch of module 46 (its on switch; no hub, no switch to set).

#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CProgressController.h"

namespace {

ERouteResult Module45(TRouteInput& input) {
    CProgressController* controller = CProgressController::Find();
    if (!controller) return ERouteResult::NoReceiver;
    controller->OnModule45Message(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CProgressController.OnModule45", &Module45},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

ERouteResult ProgressSwitch(TRouteInput&, std::int32_t value) {
    if (CProgressController* controller = CProgressController::Find()) controller->SetEnabled(value == 1);
    return ERouteResult::Handled;
}

[[maybe_unused]] const bool kFollowUp = CNetDispatcher::AddFollowUpRow(
    {CNetDispatcher::kPlayerRecordRow, CNetDispatcher::kSwitchesRoute, 2, "progress switch", &ProgressSwitch});

}  // namespace
