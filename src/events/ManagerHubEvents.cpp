// The hub's entry checks of event records and the getters of the event
// engine's parts of the hub and the main controller, beside the event engine
// that defines them, and the event runner's entry in the developer menu.

#include <string>
#include <string_view>

#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CFixedLimits.h"
#include "engine/gui/GUILayout.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CNoticeSwitches.h"
#include "events/CStateRefresher.h"
#include "events/TEventContent.h"

bool CManagerHub::IsEntryEnabled(const TEventContent* record) {
    if (!record) return false;
    return CFixedLimits::IsUpTo18(record->ConditionNo) && CFixedLimits::IsUpTo20(record->Action1No) &&
           CFixedLimits::IsUpTo20(record->Action2No);
}

bool CManagerHub::IsTokenEventEnabled(std::string_view token) {
    CEventManager* manager = AppGlobals::GetEventManager();
    if (!manager) return false;
    TEventContent record;
    if (!manager->DecodeEventToken(token, record)) return false;
    return IsEntryEnabled(&record);
}

CStateRefresher* CManagerHub::GetStateRefresher() const { return GetSlot<CStateRefresher>(ESlot::StateRefresher); }

void CManagerHub::RefreshStateRefresher() {
    if (CStateRefresher* refresher = GetStateRefresher()) refresher->Refresh();
}

void CManagerHub::ClearStateRefresherUnlocks() {
    if (CStateRefresher* refresher = GetStateRefresher()) refresher->ClearUnlocksReceived();
}

CNoticeSwitches* CMainController::GetNoticeSwitches() const { return parts_.Get<CNoticeSwitches>(EPart::NoticeSwitches); }

namespace {

// The runner's state, and a button that returns it to idle (its queue and
// the manager's pending requests dropped) for a run that waits on an answer
// that never comes.
constexpr std::string_view kRunnerStateText = "Event runner state: ";
constexpr std::string_view kResetRunnerText = "Reset event runner";
constexpr int kRunnerMenuRow = 20;

CEventRunner* MenuRunner() {
    CEventManager* manager = AppGlobals::GetEventManager();
    return manager ? manager->GetRunner() : nullptr;
}

// The entry draws the runner's state, or nothing without a runner.
std::uint64_t EventRunnerMenuShown() {
    const CEventRunner* runner = MenuRunner();
    return runner ? 1 + static_cast<std::uint64_t>(static_cast<std::uint32_t>(runner->GetRunState())) : 0;
}

void EventRunnerMenuEntry() {
    CEventRunner* runner = MenuRunner();
    if (!runner) return;
    // The line is kept and written again only when the state changed, so
    // the developer menu's frames allocate nothing.
    static std::string line;
    static std::int32_t lineState = -1;
    const std::int32_t state = runner->GetRunState();
    if (line.empty() || lineState != state) {
        line.assign(kRunnerStateText);
        line.append(std::to_string(state));
        lineState = state;
    }
    engine::GUILayout::Label(line);
    if (engine::GUILayout::Button(kResetRunnerText)) AppGlobals::GetEventManager()->ResetRunner();
}

[[maybe_unused]] const bool kRunnerMenuAdded =
    CMainController::DeveloperMenuRows().Add({kRunnerMenuRow, "event runner", &EventRunnerMenuEntry, &EventRunnerMenuShown});

}  // namespace
