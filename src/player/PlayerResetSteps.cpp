// The player record's step of the return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "player/CPlayerInfo.h"

namespace {

void ResetPlayerRecord(CMainController&) {
    // The record's unlock tree is reset beside it when it lands.
    // joins: CUnlockTree
    if (CPlayerInfo* session = AppGlobals::GetSession()) session->Reset();
}

[[maybe_unused]] const bool kStep = CMainController::AddResetStep(
    {CMainController::kResetPlayerRecord, "local player record", &ResetPlayerRecord});

}  // namespace
