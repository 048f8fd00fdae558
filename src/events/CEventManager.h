#pragma once
// The event engine's component: holds the event list and the binding rows,
// owns the runner, answers the module 6 and 31 messages and sends the
// module 6 and 9 requests. Other code reaches it through
// AppGlobals::GetEventManager.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "events/TEventContent.h"
#include "events/TUiBindingRow.h"

class CEventRunner;
class CPacketReader;

class CEventManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEventManager, engine::MonoBehaviour)
public:
    // The scene object that carries the manager.
    static constexpr std::string_view kObjectName = "EventManager";
    // The manager's object sits off screen at this x.
    static constexpr float kParkedX = -512.0f;
    static constexpr std::string_view kDecisionErrorBefore = "event decision failed: event ";
    static constexpr std::string_view kDecisionErrorBranch = " branch ";

    // Component settings the scene may override.
    std::string downloadBase = "http://127.0.0.1:8080/events/";
    std::string editorHost = "event editor";
    bool useResources = false;

    CEventManager();
    ~CEventManager() override;

    CEventRunner* GetRunner() const noexcept { return runner_.get(); }

    // The event list: ascending by Id, absent until the first install.
    bool HasEventList() const noexcept { return events_.has_value(); }
    std::span<const TEventContent> GetEvents() const noexcept;
    // Position of the id in the event list; -1 when absent.
    std::int32_t IndexOfEvent(std::int32_t eventId) const;
    bool ContainsEvent(std::int32_t eventId) const { return IndexOfEvent(eventId) >= 0; }
    // A copy of the event into `event` (created when none); false, untouched, when missing.
    bool FindEvent(std::int32_t eventId, std::optional<TEventContent>& event) const;
    bool FindEvent(std::int32_t eventId, TEventContent& event) const;
    // Replaces the event list with the rows of Id above 0, sorted by Id.
    void InstallEvents(std::int32_t count, const std::vector<TEventContent>* rows);

    // The event a token stands for, copied into `event`; false when the
    // token does not parse (logged) or the list lacks the event.
    bool DecodeEventToken(std::string_view token, TEventContent& event);

    // Hands the token to the guide controller and queues it in the runner.
    bool ReportEventToken(std::string_view token);
    // Reports the token's event when the hub would show it now; false for a
    // token that does not decode or an event the hub refuses.
    bool RunEventToken(std::string_view token);
    // The server's decision (module 6 command 1): the branch to run for a
    // requested event; the request stops pending.
    void OnModule6Command1(std::string_view message);
    // Module 31 command 1: the event of a table-07 row is reported.
    void OnModule31Command1(std::string_view message);
    // The runner back to idle with nothing queued or pending.
    void ResetRunner();

    // Module 6 request of the event id; the id becomes (or stays) pending.
    void RequestEvent(std::int32_t eventId);
    // Module 9 with the two values' low bytes, then RequestEvent.
    void RequestEventWithResult(std::int32_t eventId, std::int32_t first, std::int32_t second);
    void ClearPendingRequests();
    const std::vector<std::int32_t>& GetPendingRequests() const noexcept { return pendingIds_; }
    const std::vector<float>& GetPendingTimes() const noexcept { return pendingTimes_; }
    bool IsPending(std::int32_t eventId) const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<std::vector<TEventContent>> events_;
    std::unique_ptr<CEventRunner> runner_;
    std::vector<std::int32_t> pendingIds_;
    std::vector<float> pendingTimes_;
};
