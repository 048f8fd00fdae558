// The module 33 state: made with the hub, every module 33 message routed to
// it, and its values dropped at a return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "features/module33/CModule3SubState.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

constexpr int kModule3SubStateRow = 74;
constexpr int kResetModule33 = 41;

void ResetModule3SubState(CMainController& /*mc*/) {
    if (CModule3SubState* state = CModule3SubState::Find()) state->Clear();
}

ERouteResult Module33(TRouteInput& input) {
    CModule3SubState* state = CModule3SubState::Find();
    if (!state) return ERouteResult::NoReceiver;
    state->OnModule33Message(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule33Bindings[] = {
    {"CModule3SubState.OnModule33", &Module33},
};

[[maybe_unused]] const bool kModule33Rows[] = {
    CManagerHub::AddSlotRow<CModule3SubState, CManagerHub::ESlot::Module3SubState>(
        kModule3SubStateRow, "module 33 state"),
    CMainController::AddResetStep({kResetModule33, "module 33 state", &ResetModule3SubState}),
    CNetRouteTable::Bind(kModule33Bindings),
};

}  // namespace
