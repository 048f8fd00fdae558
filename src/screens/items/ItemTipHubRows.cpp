// The table 01 tip and the table 33 preview: made with the hub, and the
// preview's bundles delivered under its completion code.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/items/CTable01TipWindow.h"
#include "screens/items/CTable33PreviewWindow.h"

namespace {

constexpr int kTable01TipRow = 68;
constexpr int kTable33PreviewRow = 69;
// Unnumbered in the start-up order: after the numbered steps.
constexpr int kTable33PreviewRoutesStep = 79;

CTable33PreviewWindow* HubPreview() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetTable33PreviewWindow() : nullptr;
}

void AddPreviewBundleRoute(CMainController& mc) {
    mc.GetDownloadRouter().Add(
        CMainController::kObjectBundleKind, CTable33PreviewWindow::kBundleCode,
        [](const TDownloadResult& r) {
            CTable33PreviewWindow* preview = HubPreview();
            if (!preview) return false;
            preview->OnBundleLoaded(r.name);
            return true;
        },
        nullptr);
}

[[maybe_unused]] const bool kItemTipHubRows[] = {
    CManagerHub::AddSlotRow<CTable01TipWindow, CManagerHub::ESlot::Table01TipWindow>(
        kTable01TipRow, "table 01 tip"),
    CManagerHub::AddSlotRow<CTable33PreviewWindow, CManagerHub::ESlot::Table33PreviewWindow>(
        kTable33PreviewRow, "table 33 preview"),
    CMainController::AddStartupStep(
        {kTable33PreviewRoutesStep, "table 33 preview bundles", &AddPreviewBundleRoute}),
};

}  // namespace
