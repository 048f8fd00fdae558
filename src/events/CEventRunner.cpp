#include "events/CEventRunner.h"

#include <fmt/format.h>

#include <limits>

#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/gui/GUI.h"
#include "net/CRequestThrottle.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "data/CDisabledFeatureList.h"
#include "data/CTableRegistry.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "events/CMessageHandlerTable.h"
#include "events/CSpecialActionTable.h"
#include "events/TEventContent.h"
#include "feedback/CWaitIndicator.h"
#include "platform/CAnalytics.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CNamedObjectRegistry.h"
#include "ui/CWindowRegistry.h"

namespace {

std::int32_t ReadTokenId(std::string_view token) { return CEventToken::Read(token); }

// The disabled-feature list's test of a token: only a decoded feature check
// of a listed feature is refused.
bool AllowsToken(const CDisabledFeatureList& disabled, std::string_view token) {
    CEventManager* manager = AppGlobals::GetEventManager();
    TEventContent event;
    if (!manager || !manager->DecodeEventToken(token, event)) return true;
    return disabled.IsEventAllowed(event.ConditionNo, static_cast<std::uint16_t>(event.ParamA));
}

}  // namespace

CEventRunner::CEventRunner(CEventManager* manager)
    : manager_(manager),
      conditions_(static_cast<std::size_t>(kConditionCount)),
      actions_(static_cast<std::size_t>(kActionCount)) {
    table_ = std::make_unique<CMessageHandlerTable>(this, kHighestHandlerNumber);
    special_ = std::make_unique<CSpecialActionTable>();
}

CEventRunner::~CEventRunner() = default;

void CEventRunner::SetConditionHandler(std::int32_t number, EventConditionHandler handler) {
    if (number < 0 || number >= static_cast<std::int32_t>(conditions_.size()) || !handler) return;
    conditions_[static_cast<std::size_t>(number)] = std::move(handler);
}

void CEventRunner::SetActionHandler(std::int32_t number, EventContentHandler handler) {
    if (number < 0 || number >= static_cast<std::int32_t>(actions_.size()) || !handler) return;
    actions_[static_cast<std::size_t>(number)] = std::move(handler);
}

void CEventRunner::Step() {
    ProcessNextReported();
    UpdateServerWait();
}

bool CEventRunner::IsIdleUntil(double& due) const {
    due = std::numeric_limits<double>::infinity();
    // A queued event waits on the hub's state and the special actions,
    // which tell nobody when they change.
    if (!reported_.empty()) return false;
    if (waitStart_ == 0.0f) return true;
    // Past the indicator's delay the wait is watched every frame.
    if (AppGlobals::HasElapsed(waitStart_, kWaitIndicatorDelay)) return false;
    due = GameClockDue(waitStart_, kWaitIndicatorDelay);
    return true;
}

bool CEventRunner::AddReportedEvent(std::string_view token) {
    std::int32_t id = 0;
    try {
        id = ReadTokenId(token);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(manager_, e);
        id = 0;
    }
    if (id < 1) return false;
    if (!manager_ || !manager_->ContainsEvent(id)) {
        CScreenLogger::LogWarning(fmt::format("{}{}", kUnknownEventWarning, id));
        return false;
    }
    reported_.push_back(id);
    if (manager_) manager_->WakeUpdate();
    return true;
}

std::int32_t CEventRunner::PopReportedEvent(bool remove) {
    if (reported_.empty()) return 0;
    const std::int32_t id = reported_.front();
    if (remove) reported_.pop_front();
    return id;
}

void CEventRunner::ProcessNextReported() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || hub->GetGameState() != CManagerHub::kStateMainPlay) return;
    if (special_->HasCurrentRun() && special_->IsBusy()) return;
    const std::int32_t id = PopReportedEvent(true);
    if (id <= 0) return;
    const std::string token = CEventToken::Make(id);
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CTableRegistry* tables = mc->GetTableRegistry())
            if (CDisabledFeatureList* disabled = tables->DisabledFeatures())
                if (!AllowsToken(*disabled, token)) {
                    SetState(kStateIdle);
                    return;
                }
    // The dialogue line's voice and the named objects' sound stop here.
    if (CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow()) dialogue->StopVoice();
    if (CNamedObjectRegistry* registry = hub->GetNamedObjectRegistry()) registry->StopObjectSound();
    StartEvent(token);
}

void CEventRunner::StartEvent(std::string_view token) {
    if (CSoundManager* sounds = CSoundManager::Get())
        if (CAudioClipStore* clips = sounds->GetClipStore()) clips->PlayEventSound(token);
    TEventContent event;
    if (!manager_ || !manager_->DecodeEventToken(token, event)) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!CManagerHub::IsEntryEnabled(&event)) SetState(kStateBlocked);
    const std::int32_t branch = CheckEvent(event);
    // A failed condition of a listed number ends the automatic repetition.
    if (branch == 2 && hub)
        if (CRequestThrottle* throttle = hub->GetRequestLimiter()) throttle->StopOnCode(event.ConditionNo);
    RunEvent(token, branch);
    auto keepsWindows = [](std::int32_t action) { return action >= 1 && action <= 3; };
    if (keepsWindows(event.Action1No) || keepsWindows(event.Action2No)) return;
    if (CWindowRegistry* windows = AppGlobals::GetWindowRegistry()) windows->CloseAllShown();
}

std::int32_t CEventRunner::CheckEvent(const TEventContent& event) {
    if (event.Id == 0) return 0;
    if (event.ConditionNo < 0 || event.ConditionNo > kHighestHandlerNumber) return 0;
    if (manager_ && manager_->IsPending(event.Id)) return 0;
    if (CMessageHandlerTable::IsLocalAction(event)) return 1;
    EventConditionHandler& condition = conditions_[static_cast<std::size_t>(event.ConditionNo)];
    if (!condition) return 0;
    TEventContent copy = event;
    return condition.Invoke(copy);
}

void CEventRunner::RunEvent(std::string_view token, std::int32_t branch) {
    TEventContent event;
    if (manager_) manager_->DecodeEventToken(token, event);
    const auto lastAction = static_cast<std::int32_t>(actions_.size()) - 1;
    if (event.Action1No < 0 || event.Action1No > lastAction || event.Action2No < 0 || event.Action2No > lastAction)
        return;
    std::int32_t successor = 0;
    switch (branch) {
        case 1: {
            successor = event.Next1;
            EventContentHandler& action = actions_[static_cast<std::size_t>(event.Action1No)];
            if (action && action.Invoke(event, 1) == -1) successor = 0;
            special_->StartAction(event.Action1No);
            break;
        }
        case 2: {
            successor = event.Next2;
            EventContentHandler& action = actions_[static_cast<std::size_t>(event.Action2No)];
            if (action && action.Invoke(event, 2) == -1) successor = 0;
            // The follow-up is keyed to the first action here as well.
            special_->StartAction(event.Action1No);
            break;
        }
        case 3:
            successor = event.Next1;
            break;
        case 4:
            if (event.Next2 <= 0) {
                event.Next2 = event.Id;
                if (AppGlobals::DebugFlag && AppGlobals::IsFlagA())
                    CScreenLogger::ConsoleWarning(
                        fmt::format("{}{}{}", kRepeatWarningBefore, event.Id, kRepeatWarningAfter));
            }
            successor = event.Next2;
            break;
        default:
            successor = 0;
            break;
    }
    if (branch == 5) {
        SetState(kStateWaiting);
        return;
    }
    if (successor <= 0) {
        SetState(kStateIdle);
        return;
    }
    const std::string next = CEventToken::Make(successor);
    if (AddReportedEvent(next))
        SetState(CManagerHub::IsTokenEventEnabled(next) ? kStateIdle : kStateBlocked);
    else
        SetState(kStateIdle);
}

void CEventRunner::SetState(std::int32_t state) {
    if (state != state_) {
        state_ = state;
        // The developer menu shows the state.
        engine::GUI::WakeSleepingScripts();
        if (state == kStateWaiting) {
            waitStart_ = AppGlobals::GetGameClock();
            if (manager_) manager_->WakeUpdate();
        } else {
            waitStart_ = 0.0f;
            if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndServerWait(manager_);
        }
    }
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CEventRunner::UpdateServerWait() {
    if (waitStart_ == 0.0f) return;
    if (!AppGlobals::HasElapsed(waitStart_, kWaitIndicatorDelay)) return;
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    if (AppGlobals::HasElapsed(waitStart_, kServerWaitTimeout)) {
        if (wait) wait->EndServerWait(manager_);
        if (CMainController* mc = AppGlobals::GetMainController()) mc->OnServerWaitTimeout();
        waitStart_ = 0.0f;
        CAnalytics::LogEvent(kTimeoutAnalyticsEvent);
        return;
    }
    if (wait) wait->BeginServerWait(manager_);
}

bool CEventRunner::IsBusy() const {
    if (state_ != kStateIdle) return true;
    for (std::int32_t id : reported_)
        if (!CManagerHub::IsTokenEventEnabled(CEventToken::Make(id))) return true;
    return false;
}

void CEventRunner::Reset() {
    reported_.clear();
    if (manager_) manager_->ClearPendingRequests();
    SetState(kStateIdle);
}
