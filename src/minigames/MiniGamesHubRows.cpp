// The mini-games' row of the hub's creation order: the mini-game panel on
// the hub's object, and the route by which the bundle of a game's prefab
// comes back to it.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "minigames/CMiniGamePanel.h"

namespace {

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

[[maybe_unused]] const bool kMiniGameHubRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kMiniGamePanelRow, "mini-game panel", &AddMiniGamePanel}),
};

}  // namespace
