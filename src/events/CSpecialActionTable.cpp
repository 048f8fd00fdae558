#include "events/CSpecialActionTable.h"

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
    // The gain presentation of the unlock tree's pending gain id joins with
    // the item gain queue and the module 17 presenter.
    // joins: CItemGainQueue
    // joins: CModule17Presenter
}

bool CSpecialActionTable::IsGainFollowUpBusy() {
    // joins: CItemGainQueue
    // joins: CModule17Presenter
    current_.reset();
    return false;
}
