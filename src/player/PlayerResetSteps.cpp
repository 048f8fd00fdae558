// The player data's steps of the return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "player/CGroupListHandler.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"

namespace {

void ResetPlayerRecord(CMainController&) {
    // The record's unlock tree is reset beside it when it lands.
    // joins: CUnlockTree
    if (CPlayerInfo* session = AppGlobals::GetSession()) session->Reset();
}

void ResetInventory(CMainController&) {
    if (CInventory* inventory = AppGlobals::GetInventory()) inventory->Reset();
}

void ResetGroupLists(CMainController& mc) {
    if (CGroupListHandler* handler = mc.GetGroupListHandler()) handler->ResetAll();
}

[[maybe_unused]] const bool kSteps = (CMainController::AddResetStep(
                                          {CMainController::kResetPlayerRecord, "local player record", &ResetPlayerRecord}),
                                      CMainController::AddResetStep(
                                          {CMainController::kResetInventory, "local player's bag", &ResetInventory}),
                                      CMainController::AddResetStep(
                                          {CMainController::kResetGroupLists, "group lists", &ResetGroupLists}));

}  // namespace
