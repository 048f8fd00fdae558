#pragma once
// The analytics client of a build without the analytics service: it sends
// nothing and records every call in order, so the game's analytics flows
// can be followed and tested.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/IAnalyticsClient.h"

namespace sdk {

struct TAnalyticsCall {
    enum class Kind {
        SessionReportsOnClose,
        SessionReportsOnPause,
        StartSession,
        LogEvent,
        LogEventWithParameters,
        EndTimedEvent,
        SetUserID,
        SetAge,
    };
    Kind kind;
    std::string text;  // the key, the event name or the user id
    EventParameters parameters;
    bool flag = false;  // the switch of the report kinds, the timed flag of the events
    int number = 0;     // the age
};

class LocalAnalyticsClient : public IAnalyticsClient {
public:
    void SetSessionReportsOnCloseEnabled(bool enabled) override;
    void SetSessionReportsOnPauseEnabled(bool enabled) override;
    void StartSession(std::string_view key) override;
    void LogEvent(std::string_view name, bool timed) override;
    void LogEventWithParameters(std::string_view name, const EventParameters& parameters, bool timed) override;
    void EndTimedEvent(std::string_view name, const EventParameters& parameters) override;
    void SetUserID(std::string_view userId) override;
    void SetAge(int age) override;

    const std::vector<TAnalyticsCall>& calls() const noexcept { return calls_; }
    // Events of that name logged so far, in either form.
    std::size_t CountEvents(std::string_view name) const;
    void Clear() noexcept { calls_.clear(); }

private:
    void Record(TAnalyticsCall::Kind kind, std::string_view text, EventParameters parameters = {}, bool flag = false,
                int number = 0);

    std::vector<TAnalyticsCall> calls_;
};

}  // namespace sdk
