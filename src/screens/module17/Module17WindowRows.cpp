// The module 17 window: made with the hub on a child object, and its
// bundles delivered under its completion code.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/module17/CModule17Window.h"

namespace {

constexpr int kModule17WindowRow = 73;
// Unnumbered in the start-up order: after the numbered steps.
constexpr int kModule17WindowRoutesStep = 80;

void AddWindowBundleRoute(CMainController& mc) {
    mc.GetDownloadRouter().Add(
        CMainController::kObjectBundleKind, CModule17Window::kBundleCode,
        [](const TDownloadResult& r) {
            CModule17Window* window = CModule17Window::Find();
            if (!window) return false;
            window->OnBundleLoaded(r.name);
            return true;
        },
        nullptr);
}

[[maybe_unused]] const bool kModule17WindowRows[] = {
    CManagerHub::AddSlotRow<CModule17Window, CManagerHub::ESlot::Module17Window>(
        kModule17WindowRow, "module 17 window"),
    CMainController::AddStartupStep(
        {kModule17WindowRoutesStep, "module 17 window bundles", &AddWindowBundleRoute}),
};

}  // namespace
