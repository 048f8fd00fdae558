#include "features/module17/CModule17Context.h"

#include <memory>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module3/CItemGainQueue.h"

void CModule17Context::Install(CMainController& mc) {
    if (mc.GetModule17Context()) return;
    mc.GetOwnedObjects().Own(CMainController::EOwned::Module17Context, std::make_shared<CModule17Context>());
}

CModule17Context* CModule17Context::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule17Context() : nullptr;
}

void CModule17Context::Reset() { controllerRecords_.Reset(); }

bool CModule17Context::IsBlocked() const {
    if (!enabled_) return false;
    // joins: CModule17Window (IsPresenting: busy)
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return false;
    if (const CItemGainQueue* queue = mc->GetItemGainQueue(); queue && queue->IsShowing()) return true;
    if (const CModule17Presenter* presenter = mc->GetModule17Presenter(); presenter && presenter->GetValue())
        return true;
    const CModule17Controller* controller = mc->GetModule17Controller();
    return controller && controller->GetActiveValue();
}

void CModule17Context::OnModule17Finished(CModule17Controller* controller) {
    if (!controller) return;
    // joins: CModule17Context (Flush: the held-back entries, gains and records replayed, then the
    // module 17 window opened for the waiting callback)
    if (TCallback callback = std::exchange(finishCallback_, nullptr)) callback();
    // joins: CModule17Receiver (its pending flag cleared)
}
