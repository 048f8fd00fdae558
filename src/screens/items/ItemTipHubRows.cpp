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

void AddTable01Tip(CManagerHub& hub) {
    if (CTable01TipWindow* tip = CManagerHub::CreateManagerObject<CTable01TipWindow>())
        hub.SetSlot(CManagerHub::ESlot::Table01TipWindow, tip);
}

void AddTable33Preview(CManagerHub& hub) {
    if (CTable33PreviewWindow* preview = CManagerHub::CreateManagerObject<CTable33PreviewWindow>())
        hub.SetSlot(CManagerHub::ESlot::Table33PreviewWindow, preview);
}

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
    CManagerHub::AddCreationRow({kTable01TipRow, "table 01 tip", &AddTable01Tip}),
    CManagerHub::AddCreationRow({kTable33PreviewRow, "table 33 preview", &AddTable33Preview}),
    CMainController::AddStartupStep({kTable33PreviewRoutesStep, "table 33 preview bundles", &AddPreviewBundleRoute}),
};

}  // namespace
