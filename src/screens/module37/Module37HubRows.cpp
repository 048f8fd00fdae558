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

void AddModule37Window(CManagerHub& hub) {
    if (hub.GetModule37Window()) return;
    if (CModule37Window* window = CManagerHub::CreateManagerObject<CModule37Window>())
        hub.SetSlot(CManagerHub::ESlot::Module37Window, window);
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
    CManagerHub::AddCreationRow({kModule37WindowRow, "module 37 window", &AddModule37Window}),
    CMainController::AddStartupStep({kModule37ModelStep, "module 37 model bundles", &AddModule37ModelRoute}),
};

}  // namespace
