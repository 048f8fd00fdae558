#pragma once
// Turns reported event ids into actions: queues them, starts one per frame
// in main play, asks the event's condition for a branch, runs the branch's
// action and queues the successor. A condition that needs the server's word
// leaves the runner waiting for the module 6 decision.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "core/CallbackChain.h"

class CEventManager;
class CMessageHandlerTable;
class CSpecialActionTable;
class TEventContent;

class CEventRunner {
public:
    static constexpr std::int32_t kConditionCount = 301;
    static constexpr std::int32_t kActionCount = 601;
    static constexpr std::int32_t kHighestHandlerNumber = 300;

    // Run states.
    static constexpr std::int32_t kStateIdle = 0;
    static constexpr std::int32_t kStateBlocked = 1;
    static constexpr std::int32_t kStateWaiting = 2;

    // The wait indicator shows after this long without the server's decision;
    // the time-out reaction runs after the second.
    static constexpr float kWaitIndicatorDelay = 3.0f;
    static constexpr float kServerWaitTimeout = 20.0f;
    static constexpr std::string_view kTimeoutAnalyticsEvent = "event_server_wait_timeout";
    static constexpr std::string_view kUnknownEventWarning = "event not in the event list: ";
    static constexpr std::string_view kRepeatWarningBefore = "event ";
    static constexpr std::string_view kRepeatWarningAfter = " repeats itself";

    explicit CEventRunner(CEventManager* manager);
    ~CEventRunner();
    CEventRunner(const CEventRunner&) = delete;
    CEventRunner& operator=(const CEventRunner&) = delete;

    // A negative number, one beyond the array or an empty delegate is ignored.
    void SetConditionHandler(std::int32_t number, EventConditionHandler handler);
    void SetActionHandler(std::int32_t number, EventContentHandler handler);
    CMessageHandlerTable* GetHandlerTable() const noexcept { return table_.get(); }
    // The runner's state as other subsystems reach it: the handler table, which
    // holds the sprite-animation and window-depth registries.
    CMessageHandlerTable* GetState() const noexcept { return table_.get(); }
    std::vector<EventContentHandler>& GetActionHandlers() noexcept { return actions_; }
    std::vector<EventConditionHandler>& GetConditionHandlers() noexcept { return conditions_; }
    CEventManager* GetManager() const noexcept { return manager_; }
    CSpecialActionTable* GetSpecialActions() const noexcept { return special_.get(); }

    // ProcessNextReported, then UpdateServerWait.
    void Step();
    // True when Step has nothing to do before `due` (real time) unless an
    // event is queued or a server wait begins, which wake the manager.
    bool IsIdleUntil(double& due) const;
    // Decodes the token's id and queues it when the event list holds it.
    bool AddReportedEvent(std::string_view token);
    // Starts the first queued event while the hub is in main play.
    void ProcessNextReported();
    void StartEvent(std::string_view token);
    std::int32_t CheckEvent(const TEventContent& event);
    void RunEvent(std::string_view token, std::int32_t branch);
    void SetState(std::int32_t state);
    void ChangeState(std::int32_t state) { SetState(state); }
    std::int32_t GetRunState() const noexcept { return state_; }
    float GetWaitStart() const noexcept { return waitStart_; }
    // The wait indicator after 3 s of waiting; the time-out reaction at 20 s.
    void UpdateServerWait();
    // Not idle, or a queued event the hub's entry check refuses.
    bool IsBusy() const;
    // 0 for an empty queue; else the first id, removed when asked.
    std::int32_t PopReportedEvent(bool remove);
    const std::deque<std::int32_t>& GetReportedEvents() const noexcept { return reported_; }
    // Empties the queue and the pending requests, then idle.
    void Reset();

private:
    CEventManager* manager_ = nullptr;
    float waitStart_ = 0.0f;
    std::vector<EventConditionHandler> conditions_;
    std::vector<EventContentHandler> actions_;
    std::unique_ptr<CMessageHandlerTable> table_;
    std::unique_ptr<CSpecialActionTable> special_;
    std::deque<std::int32_t> reported_;
    std::int32_t state_ = kStateIdle;
};
