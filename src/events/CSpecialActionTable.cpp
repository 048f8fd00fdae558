#include "events/CSpecialActionTable.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable08.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module3/CItemGainQueue.h"
#include "guide/CGuideController.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"

void CSpecialActionTable::Init() {
    actions_ = {TSpecialAction{kGainAction, &CSpecialActionTable::StartGainFollowUp,
                               &CSpecialActionTable::IsGainFollowUpBusy}};
    current_.reset();
}

void CSpecialActionTable::StartAction(std::int32_t number) {
    for (const TSpecialAction& action : actions_) {
        if (action.number != number) continue;
        current_ = TSpecialActionRun{number, true, action.busy};
        (this->*action.start)();
        return;
    }
}

bool CSpecialActionTable::IsBusy() {
    if (!current_ || !current_->busy) return false;
    return (this->*current_->busy)();
}

void CSpecialActionTable::StartGainFollowUp() {
    if (!current_) return;
    CPlayerInfo* session = AppGlobals::GetSession();
    if (!session) return;
    CUnlockTree& tree = session->GetUnlockTree();
    const std::uint16_t gainId = tree.GetPendingGainId();
    const CDataTable08* table = CTableRegistry::GetTable08();
    const CDataTable08Row* row = table ? table->GetRow(gainId) : nullptr;
    // The item gain queue shows its waiting gains (finishing through the
    // presenter when the row exists), else the presenter shows the row's gain.
    CMainController* mc = AppGlobals::GetMainController();
    CModule17Presenter* presenter = mc ? mc->GetModule17Presenter() : nullptr;
    if (CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr; queue && queue->HasPending())
        queue->Begin(row ? 1 : 0);
    else if (row && presenter)
        presenter->Present(std::nullopt, nullptr);
    tree.SetPendingGainId(0);
    // The presenter's flags with the notice flag set raise the bag's notice.
    if (presenter && presenter->GetFlags().GetNoticeFlag() != 0) {
        CInventory* inventory = AppGlobals::GetInventory();
        // Closing the notice clears the flags, which keep the follow-up busy.
        engine::Ref<CModule17Presenter> held(presenter);
        const auto clearFlags = [held] {
            if (CModule17Presenter* p = held.get()) p->ClearFlags();
        };
        if (!inventory || inventory->ShowNotice(false, presenter, clearFlags) == 0) presenter->ClearFlags();
    }
}

bool CSpecialActionTable::IsGainFollowUpBusy() {
    // Busy while the presenter reports a value, the gain queue has entries,
    // the guide is busy, the presenter's notice flag is set or the module 17
    // controller is active.
    CMainController* mc = AppGlobals::GetMainController();
    if (const CModule17Presenter* presenter = mc ? mc->GetModule17Presenter() : nullptr) {
        if (presenter->GetValue() != 0) return true;
        if (presenter->GetFlags().GetNoticeFlag() != 0) return true;
    }
    if (const CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr; queue && queue->HasPending()) return true;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CGuideController* guide = hub->GetGuideController(); guide && guide->IsActive()) return true;
    if (const CModule17Controller* controller = mc ? mc->GetModule17Controller() : nullptr;
        controller && controller->GetActiveValue())
        return true;
    current_.reset();
    return false;
}
