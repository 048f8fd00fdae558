// The network's steps of the return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "net/CNetConnection.h"

namespace {

void Disconnect(CMainController&) {
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->Disconnect();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddResetStep({CMainController::kResetDisconnect, "connection closed", &Disconnect}),
};

}  // namespace
