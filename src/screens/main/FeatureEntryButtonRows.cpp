// The unlock goal button's rows: made with the hub, and back to its first
// goal on the return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/main/CFeatureEntryButton.h"

namespace {

constexpr int kFeatureEntryButtonRow = 65;

void ResetGoalButton(CMainController&) {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CFeatureEntryButton* button = hub->GetFeatureEntryButton()) button->Reset();
}

[[maybe_unused]] const bool kGoalButtonRows[] = {
    CManagerHub::AddSlotRow<CFeatureEntryButton, CManagerHub::ESlot::FeatureEntryButton>(
        kFeatureEntryButtonRow, "unlock goal button"),
    CMainController::AddResetStep(
        {CMainController::kResetGoalButton, "unlock goal button", &ResetGoalButton}),
};

}  // namespace
