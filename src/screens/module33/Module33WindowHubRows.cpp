// The module 33 window: made with the hub, and its category pictures'
// bundles delivered under its completion code.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/module33/CModule33Window.h"

namespace {

constexpr int kModule33WindowRow = 277;
constexpr int kModule33PictureRouteStep = 124;

// Runs as a startup step, when the window may not exist yet, so the route captures nothing and
// looks the window up through the hub on each delivery.
void AddModule33PictureRoute(CMainController& mc) {
    mc.GetDownloadRouter().Add(
        CModule33Window::kBundleKind, CModule33Window::kBundleCode,
        [](const TDownloadResult& r) {
            CManagerHub* hub = AppGlobals::GetHub();
            CModule33Window* window = hub ? hub->GetModule33Window() : nullptr;
            // Without a hub or window the bundle goes to nobody, and the handler returns false.
            if (!window) return false;
            window->OnBundleLoaded(r.name);
            return true;
        },
        nullptr);
}

// Nothing reads this array; it exists because its initialisers make both registrations during
// static initialisation.
[[maybe_unused]] const bool kModule33WindowRows[] = {
    CManagerHub::AddSlotRow<CModule33Window, CManagerHub::ESlot::Module33Window>(
        kModule33WindowRow, "module 33 window"),
    CMainController::AddStartupStep(
        {kModule33PictureRouteStep, "module 33 pictures", &AddModule33PictureRoute}),
};

}  // namespace
