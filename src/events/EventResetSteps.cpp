// The event engine's step of the return to the start (a lost connection
// among its reasons): nothing queued, nothing pending, the runner idle, so a
// server wait left after its time-out does not outlive the session.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "events/CEventManager.h"

namespace {

void ResetEventRunner(CMainController&) {
    if (CEventManager* manager = AppGlobals::GetEventManager()) manager->ResetRunner();
}

[[maybe_unused]] const bool kSteps =
    CMainController::AddResetStep({CMainController::kResetEventRunner, "event runner", &ResetEventRunner});

}  // namespace
