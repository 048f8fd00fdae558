// The module 37 window, made with the hub on a child object of its own, and
// its model bundles (kind 5, code 33) handed back to it when they are in.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/module37/CModule37Window.h"

namespace {

constexpr int kModule37WindowRow = 240;
constexpr int kModule37ModelStep = 108;

CModule37Window* Module37Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule37Window() : nullptr;
}

void AddModule37ModelRoute(CMainController& mc) {
    mc.GetDownloadRouter().Add(
        CModule37Window::kModelBundleKind, CModule37Window::kModelBundleCode,
        [](const TDownloadResult& result) {
            CModule37Window* window = Module37Window();
            if (!window) return false;
            window->OnModelBundleReady(result.name);
            return true;
        },
        [](const TDownloadResult&) {
            CModule37Window* window = Module37Window();
            if (!window) return false;
            window->OnModelBundleFailed();
            return true;
        });
}

[[maybe_unused]] const bool kModule37Rows[] = {
    CManagerHub::AddEmptySlotRow<CModule37Window, CManagerHub::ESlot::Module37Window>(
        kModule37WindowRow, "module 37 window"),
    CMainController::AddStartupStep(
        {kModule37ModelStep, "module 37 model bundles", &AddModule37ModelRoute}),
};

}  // namespace
