// The feedback services' rows: the wait indicator at the main controller's
// wake-up, the tip manager on its own child in the numbered start-up, and
// the hub's veto that keeps the game interface hidden while the game waits,
// and the hub's hold marker.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "feedback/CHoldMarker.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"

namespace {

constexpr int kTipManagerStep = 23;

void AddWaitIndicator(CMainController& controller) {
    if (!controller.GetComponent<CWaitIndicator>()) controller.gameObject()->AddComponent<CWaitIndicator>();
}

void AddTipManager(CMainController& controller) {
    if (controller.GetTipManager()) return;
    engine::GameObject* holder = engine::GameObject::Create(std::string(CTipManager::kObjectName));
    holder->transform()->SetParent(controller.transform(), false);
    holder->AddComponent<CTipManager>();
}

void AddWaitVeto(CManagerHub& hub) {
    hub.AddUIVeto(&hub, [] {
        const CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
        return wait && wait->IsBusy();
    });
}

void AddHoldMarker(CManagerHub& hub) {
    if (!hub.GetComponent<CHoldMarker>()) hub.gameObject()->AddComponent<CHoldMarker>();
}

[[maybe_unused]] const bool kRows[] = {
    CMainController::AddWakeUpStep({0, "wait indicator", &AddWaitIndicator}),
    CMainController::AddStartupStep({kTipManagerStep, "tip manager", &AddTipManager}),
    CManagerHub::AddCreationRow({CManagerHub::kWaitVetoRow, "wait veto", &AddWaitVeto}),
    CManagerHub::AddCreationRow({CManagerHub::kHoldMarkerRow, "hold marker", &AddHoldMarker}),
};

}  // namespace

CTipManager* AppGlobals::GetMessageUI() {
    CMainController* mc = GetMainController();
    return mc ? mc->GetTipManager() : nullptr;
}

CWaitIndicator* AppGlobals::GetWaitIndicator() {
    CMainController* mc = GetMainController();
    return mc ? mc->GetWaitIndicator() : nullptr;
}

void AppGlobals::BeginLocalWait(std::string_view key) {
    if (CWaitIndicator* wait = GetWaitIndicator()) wait->BeginWait(TWaitKey(key));
}

void AppGlobals::EndLocalWait(std::string_view key) {
    if (CWaitIndicator* wait = GetWaitIndicator()) wait->EndWait(TWaitKey(key));
}
