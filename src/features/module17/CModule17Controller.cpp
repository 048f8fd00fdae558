#include "features/module17/CModule17Controller.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/objects/GameObject.h"
#include "feedback/CWaitIndicator.h"
#include "guide/CGuideController.h"
#include "scenes/CScreenEffects.h"
#include "ui/CWindowBase.h"

ENGINE_REGISTER(CModule17Controller);

namespace {

CWindowBase* HubWindow(const CManagerHub* hub) {
    return hub ? hub->GetLayoutWindow(CManagerHub::ESlot::Module17ControllerWindow) : nullptr;
}

// The placed window becomes the hub's, and the wait for it ends.
void BindWindow(engine::GameObject* object) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CWindowBase* window = object->GetComponent<CWindowBase>(); hub && window)
        hub->SetSlot(CManagerHub::ESlot::Module17ControllerWindow, window);
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator())
        if (CModule17Controller* controller = CModule17Controller::Find()) wait->EndWait(controller);
}

void OnWindowDropped() {
    if (CModule17Controller* controller = CModule17Controller::Find()) controller->Finish();
}

[[maybe_unused]] const bool kLayoutHooks[] = {
    CUiLayoutTable::SetBinder(CUiLayoutTable::kModule17WindowBind, &BindWindow),
    CUiLayoutTable::SetModule17DropHook(&OnWindowDropped),
};

}  // namespace

CModule17Controller* CModule17Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CModule17Controller>() : nullptr;
}

TUiLayoutRow CModule17Controller::WindowRow() {
    TUiLayoutRow row;
    row.name = std::string(CUiLayoutTable::kBindNames[CUiLayoutTable::kModule17WindowBind]);
    row.kind = 1;
    row.layer = 1;
    row.blocking = 1;
    return row;
}

void CModule17Controller::Begin(TCallback callback) {
    if (busy_) return;
    if (state_.phase != kPresentPhase) {
        // The given callback replaces a kept one, none dropping it.
        callback_ = std::move(callback);
        Finish();
        return;
    }
    if (callback) callback_ = std::move(callback);
    CManagerHub* hub = AppGlobals::GetHub();
    if (!HubWindow(hub)) {
        CUiLayoutTable* table = CUiLayoutTable::Find();
        if (!table) {
            busy_ = true;
            return;
        }
        if (table->SpawnOrDefer(WindowRow())) {
            if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginWait(this);
            busy_ = true;
            return;
        }
        // Not deferred: either placed at once (and bound), or refused.
        if (!HubWindow(hub)) {
            Finish();
            return;
        }
    }
    // joins: CModule17TimerWindow (with the item icon bundle alive, CModule17Controller.Step at once)
    busy_ = true;
}

void CModule17Controller::Finish() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CWindowBase* window = HubWindow(hub)) window->gameObject()->SetActive(false);
    ClearState();
    if (hub && !callback_) hub->RefreshGameState();
    if (CGuideController* guide = hub ? hub->GetGuideController() : nullptr) guide->ContinueOrFinish();
    busy_ = false;
    if (CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr)
        if (effects->IsFadeShown()) effects->ShowFadeDefault(false);
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(this);
    // The waiting callback goes on, dropped here.
    // joins: CModule17Context (SetCallback with it, then Resume with this controller, which runs or passes it on)
    if (TCallback callback = std::exchange(callback_, nullptr)) callback();
}

void CModule17Controller::ClearState() {
    // joins: CModule17State (InitRecords with clearing; the list, progress and merge dropped)
    state_ = TState{};
    currentUid_ = 0;
    step_ = 0;
}
