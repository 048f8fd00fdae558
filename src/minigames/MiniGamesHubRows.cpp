// The mini-games' rows of the hub's creation order: the mini-game panel, the
// effect spot and the game result reporter on the hub's object, and the
// routes by which the bundles of a game's prefab and of a placed effect come
// back to them.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "minigames/CEffectSpot.h"
#include "minigames/CGameResultReporter.h"
#include "minigames/CMiniGamePanel.h"

namespace {

// Needs nothing made before it.
constexpr int kGameResultReporterRow = 113;

// Every waiting bundle is asked for as an object bundle.
constexpr std::int32_t kMiniGameBundleKind = 5;

// Arrived or failed, the panel tries the prefab again by the bundle's name
// (a failed bundle gives no prefab, which resets the panel).
bool PrefabBundleEnded(const TDownloadResult& r) {
    CManagerHub* hub = AppGlobals::GetHub();
    CMiniGamePanel* panel = hub ? hub->GetMiniGamePanel() : nullptr;
    if (!panel) return false;
    panel->OpenByName(r.name);
    return true;
}

void AddMiniGamePanel(CManagerHub& hub) {
    CMiniGamePanel* panel = hub.GetComponent<CMiniGamePanel>();
    if (!panel) panel = hub.gameObject()->AddComponent<CMiniGamePanel>();
    hub.SetSlot(CManagerHub::ESlot::MiniGamePanel, panel);
    if (CMainController* mc = AppGlobals::GetMainController())
        mc->GetDownloadRouter().Add(kMiniGameBundleKind, CMiniGamePanel::kBundleCode, &PrefabBundleEnded,
                                    &PrefabBundleEnded);
}

// A placed effect's bundle has arrived: the spot places its copy.
bool EffectBundleArrived(const TDownloadResult& r) {
    CManagerHub* hub = AppGlobals::GetHub();
    CEffectSpot* spot = hub ? hub->GetEffectSpot() : nullptr;
    if (!spot) return false;
    spot->OnPrefabLoaded(r.name);
    return true;
}

// A failed one places nothing.
bool EffectBundleFailed(const TDownloadResult&) { return true; }

void AddEffectSpot(CManagerHub& hub) {
    CEffectSpot* spot = hub.GetComponent<CEffectSpot>();
    if (!spot) spot = hub.gameObject()->AddComponent<CEffectSpot>();
    hub.SetSlot(CManagerHub::ESlot::EffectSpot, spot);
    if (CMainController* mc = AppGlobals::GetMainController())
        mc->GetDownloadRouter().Add(CEffectSpot::kBundleKind, CEffectSpot::kBundleCode, &EffectBundleArrived,
                                    &EffectBundleFailed);
}

// A game's result and a movie's end carry the server's sequence on through it.
void AddGameResultReporter(CManagerHub& hub) {
    CGameResultReporter* reporter = hub.GetComponent<CGameResultReporter>();
    if (!reporter) reporter = hub.gameObject()->AddComponent<CGameResultReporter>();
    hub.SetSlot(CManagerHub::ESlot::GameResultReporter, reporter);
}

[[maybe_unused]] const bool kMiniGameHubRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kMiniGamePanelRow, "mini-game panel", &AddMiniGamePanel}),
    CManagerHub::AddCreationRow({CManagerHub::kEffectSpotRow, "effect spot", &AddEffectSpot}),
    CManagerHub::AddCreationRow({kGameResultReporterRow, "game result reporter", &AddGameResultReporter}),
};

}  // namespace
