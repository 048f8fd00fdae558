// The battle views' step of the main controller's start-up: the relay of
// route 21's bundle events, which carries the line-up panel's bundles.

#include "battle/CBattleController.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"

namespace {

constexpr int kBundleRelayStep = 54;

CLineupPanel* Panel() {
    CManagerHub* hub = AppGlobals::GetHub();
    CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    return battle ? battle->GetLineupPanel() : nullptr;
}

void AddBundleRelay(CMainController& mc) {
    mc.GetDownloadRouter().Add(
        CLineupPanel::kBundleKind, CLineupPanel::kBundleParam,
        [](const TDownloadResult& r) {
            CLineupPanel* panel = Panel();
            if (panel && panel->OnBundleLoaded(r.name)) return true;
            // joins: CBundleEffectSpawner (OnBundleLoaded for names the panel does not claim)
            return panel != nullptr;
        },
        [](const TDownloadResult& r) {
            CLineupPanel* panel = Panel();
            if (!panel) return false;
            panel->OnBundleFailed(r.name);
            // joins: CBundleEffectSpawner (OnBundleFailed)
            return true;
        });
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kBundleRelayStep, "battle bundle relay", &AddBundleRelay}),
};

}  // namespace
