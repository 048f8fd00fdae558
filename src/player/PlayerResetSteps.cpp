// The player data's steps of the return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "player/CGroupListHandler.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"

namespace {

// The controller argument goes unused, since the record is reached through the global slot; it is
// there because the three steps share one signature. With no session there is nothing to clear.
void ResetPlayerRecord(CMainController&) {
    CPlayerInfo* session = AppGlobals::GetSession();
    if (!session) return;
    session->Reset();
    // The unlock tree is cleared by its own call, through the session checked above.
    session->GetUnlockTree().Reset();
}

void ResetInventory(CMainController&) {
    if (CInventory* inventory = AppGlobals::GetInventory()) inventory->Reset();
}

// Unlike the two steps above, this one asks the controller it was given for its target.
void ResetGroupLists(CMainController& mc) {
    if (CGroupListHandler* handler = mc.GetGroupListHandler()) handler->Reset();
}

// The comma operators run the three registrations from left to right during static initialisation.
// kSteps keeps just the last result; the calls matter for their effect.
[[maybe_unused]] const bool kSteps = (CMainController::AddResetStep(
                                          {CMainController::kResetPlayerRecord, "local player record", &ResetPlayerRecord}),
                                      CMainController::AddResetStep(
                                          {CMainController::kResetInventory, "local player's bag", &ResetInventory}),
                                      CMainController::AddResetStep(
                                          {CMainController::kResetGroupLists, "group lists", &ResetGroupLists}));

}  // namespace
