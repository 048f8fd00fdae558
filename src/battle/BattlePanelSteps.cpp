// The battle-side stores' steps of the main controller's start-up and of the
// return to the start (the daily flag and the module 39 id list live on the
// main controller's object), and the hub's layout grid panel with its part
// of a reload of table 13.

#include "battle/CDailyFlag.h"
#include "battle/CLayoutGridPanel.h"
#include "battle/CModule39IdList.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable13.h"
#include "engine/objects/GameObject.h"

namespace {

// Unnumbered in the start-up order ("added or found"): after the numbered steps.
constexpr int kDailyFlagStep = 65;
constexpr int kModule39IdListStep = 66;

template <class T>
void AddOrFind(CMainController& mc) {
    if (!mc.GetComponent<T>()) mc.gameObject()->AddComponent<T>();
}

void ResetDailyFlag(CMainController& mc) {
    if (CDailyFlag* flag = mc.GetDailyFlag()) flag->Reset();
}

// The panel rebuilds its layouts from the reloaded rows.
void ReloadLayouts() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CLayoutGridPanel* panel = hub->GetLayoutGridPanel()) panel->ReloadLayouts();
}
constexpr int kLayoutReloadRow = 10;

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kDailyFlagStep, "daily flag", &AddOrFind<CDailyFlag>}),
    CMainController::AddStartupStep(
        {kModule39IdListStep, "module 39 id list", &AddOrFind<CModule39IdList>}),
    CMainController::AddResetStep(
        {CMainController::kResetDailyFlag, "daily flag", &ResetDailyFlag}),
    CManagerHub::AddSlotRow<CLayoutGridPanel, CManagerHub::ESlot::LayoutGridPanel>(
        CManagerHub::kLayoutGridPanelRow, "layout grid panel"),
    CDataTable13::ReloadRows().Add({kLayoutReloadRow, "layout grid panel", &ReloadLayouts}),
};

}  // namespace
