/*
 * Fills the runner's condition and action handler arrays from two static number tables, wrapping
 * each member function in a lambda so the runner can call it with just the event, plus a branch
 * code for actions. The handlers share this object's registries and reach the event manager
 * through the runner. The lambdas hold a plain pointer to this table, so it must stay alive for as
 * long as the runner may call them.
 */
#include "events/CMessageHandlerTable.h"

#include <algorithm>
#include <array>

#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/TEventContent.h"
#include "ui/CPanelRegistry.h"
#include "ui/CSpriteAnimRegistry.h"

namespace {

// Actions that run at once when the event has no condition.
constexpr bool IsLocalActionNumber(std::int32_t action) noexcept {
    // Action 0 is in the list, so an event with neither condition nor action also counts as local.
    constexpr std::array<std::int32_t, 8> kSingles{0, 1, 2, 3, 52, 61, 62, 63};
    if (std::find(kSingles.begin(), kSingles.end(), action) != kSingles.end()) return true;
    return action == 70 || (action >= 81 && action <= 93) || (action >= 211 && action <= 222);
}

}  // namespace

CMessageHandlerTable::CMessageHandlerTable(CEventRunner* runner, std::int32_t highestNumber)
    : runner_(runner),
      highestNumber_(highestNumber),
      panels_(std::make_unique<CPanelRegistry>()),
      anims_(std::make_unique<CSpriteAnimRegistry>()) {
    BindHandlers();
}

// Defined here, where both registry types are complete, because unique_ptr cannot delete a type
// that is only forward declared.
CMessageHandlerTable::~CMessageHandlerTable() = default;

void CMessageHandlerTable::BindHandlers() {
    if (!runner_) return;
    for (const TConditionBinding& row : ConditionBindings()) {
        // The highest number is included: with 300, row 300 is bound and row 301 skipped. Rows
        // with a null method are passed over too, so no lambda calls through a null pointer.
        if (row.number < 0 || row.number > highestNumber_ || !row.method) continue;
        const ConditionMethod method = row.method;
        runner_->SetConditionHandler(row.number,
                                     EventConditionHandler([this, method](TEventContent& e) { return (this->*method)(e); }));
    }
    for (const TActionBinding& row : ActionBindings()) {
        if (row.number < 0 || row.number > highestNumber_ || !row.method) continue;
        const ActionMethod method = row.method;
        runner_->SetActionHandler(row.number, EventContentHandler([this, method](TEventContent& e, std::int32_t branch) {
                                      return (this->*method)(e, branch);
                                  }));
    }
}

CEventManager* CMessageHandlerTable::GetManager() const noexcept { return runner_ ? runner_->GetManager() : nullptr; }

std::int32_t CMessageHandlerTable::NextForBranch(const TEventContent& event, std::int32_t branch) noexcept {
    switch (branch) {
        case 1:
        case 3:
            return event.Next1;
        case 2:
        case 4:
            return event.Next2;
        default:
            return 0;
    }
}

void CMessageHandlerTable::RequestEvent(std::int32_t eventId) {
    if (CEventManager* manager = GetManager()) manager->RequestEvent(eventId);
}

void CMessageHandlerTable::RequestEventWithResult(std::int32_t eventId, std::int32_t first, std::int32_t second) {
    if (CEventManager* manager = GetManager()) manager->RequestEventWithResult(eventId, first, second);
}

// Both parts must hold: action 85 with condition 0 is local, but with condition 4 it is not.
bool CMessageHandlerTable::IsLocalAction(const TEventContent& event) noexcept {
    return event.ConditionNo == 0 && IsLocalActionNumber(event.Action1No);
}
