// The main screens' step of the main controller's numbered start-up: the
// guide overlay's bundle, when its prefab was not there, comes back to the
// hub's overlay.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/main/CGuideOverlay.h"

namespace {

constexpr int kGuideOverlayRouteStep = 59;
constexpr std::int32_t kObjectBundleKind = 5;

void AddGuideOverlayRoute(CMainController& mc) {
    mc.GetDownloadRouter().Add(kObjectBundleKind, CGuideOverlay::kBundleCode,
                               [](const TDownloadResult& r) {
                                   CManagerHub* hub = AppGlobals::GetHub();
                                   CGuideOverlay* overlay = hub ? hub->GetGuideOverlay() : nullptr;
                                   if (!overlay) return false;
                                   overlay->OnPrefabLoaded(r.name);
                                   return true;
                               },
                               {});
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kGuideOverlayRouteStep, "guide overlay bundle route", &AddGuideOverlayRoute}),
};

}  // namespace
