#include "events/CSpecialActionTable.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable08.h"
#include "guide/CGuideController.h"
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
    // The item gain queue begins with the row (when it has pending entries),
    // else the module 17 presenter presents the row.
    // joins: CItemGainQueue (HasPending, Begin)
    // joins: CModule17Presenter (Present)
    (void)row;
    tree.SetPendingGainId(0);
    // The presenter's view with its pending flag raises the bag's notice.
    // joins: CModule17Presenter (the view's pending flag, CInventory.ShowNotice)
}

bool CSpecialActionTable::IsGainFollowUpBusy() {
    // Busy while the presenter reports a value, the gain queue has entries,
    // the guide is busy, the presenter's view is pending or the module 17
    // controller is active; only the guide exists yet.
    // joins: CItemGainQueue
    // joins: CModule17Presenter
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CGuideController* guide = hub->GetGuideController(); guide && guide->IsActive()) return true;
    current_.reset();
    return false;
}
