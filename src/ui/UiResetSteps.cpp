// The window framework's step of the return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "ui/CWindowRegistry.h"

namespace {

void HideWindows(CMainController&) {
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->HideAll();
}

[[maybe_unused]] const bool kStep = CMainController::AddResetStep(
    {CMainController::kResetHideWindows, "every registered window hidden", &HideWindows});

}  // namespace
