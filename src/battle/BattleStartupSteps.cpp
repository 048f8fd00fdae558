// The battle's steps of the main controller's start-up: the relay of route
// 21's bundle events to the effect spawner, which gives the line-up panel
// its own bundles first, and the figures' clip table on the table registry,
// which then reads its text in the registry's load passes.

#include "battle/CBattleController.h"
#include "battle/CBundleEffectSpawner.h"
#include "battle/CLineupPanel.h"
#include "battle/figures/CClipTable.h"
#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"

namespace {

constexpr int kBundleRelayStep = 54;
constexpr int kClipTableStep = 70;

CLineupPanel* Panel() {
    CManagerHub* hub = AppGlobals::GetHub();
    CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    return battle ? battle->GetLineupPanel() : nullptr;
}

CBundleEffectSpawner* Spawner() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetBundleEffectSpawner() : nullptr;
}

void AddBundleRelay(CMainController& mc) {
    mc.GetDownloadRouter().Add(
        CLineupPanel::kBundleKind, CLineupPanel::kBundleParam,
        // The spawner hands each name to the line-up panel first.
        [](const TDownloadResult& r) {
            if (CBundleEffectSpawner* spawner = Spawner()) {
                spawner->OnBundleLoaded(r.name);
                return true;
            }
            CLineupPanel* panel = Panel();
            return panel && panel->OnBundleLoaded(r.name);
        },
        [](const TDownloadResult& r) {
            if (CBundleEffectSpawner* spawner = Spawner()) {
                spawner->OnBundleFailed(r.name);
                return true;
            }
            CLineupPanel* panel = Panel();
            if (!panel) return false;
            panel->OnBundleFailed(r.name);
            return true;
        });
}

void AddClipTable(CMainController&) { CManagerHub::GetClipTable(); }

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kBundleRelayStep, "battle bundle relay", &AddBundleRelay}),
    CMainController::AddStartupStep({kClipTableStep, "clip table", &AddClipTable}),
};

}  // namespace
