// The unlock goal button's rows: made with the hub, and back to its first
// goal on the return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/main/CFeatureEntryButton.h"

namespace {

constexpr int kFeatureEntryButtonRow = 65;

void AddGoalButton(CManagerHub& hub) {
    if (CFeatureEntryButton* button = CManagerHub::CreateManagerObject<CFeatureEntryButton>())
        hub.SetSlot(CManagerHub::ESlot::FeatureEntryButton, button);
}

void ResetGoalButton(CMainController&) {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CFeatureEntryButton* button = hub->GetFeatureEntryButton()) button->Reset();
}

[[maybe_unused]] const bool kGoalButtonRows[] = {
    CManagerHub::AddCreationRow({kFeatureEntryButtonRow, "unlock goal button", &AddGoalButton}),
    CMainController::AddResetStep({CMainController::kResetGoalButton, "unlock goal button", &ResetGoalButton}),
};

}  // namespace
