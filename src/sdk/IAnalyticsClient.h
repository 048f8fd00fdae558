#pragma once
// The usage-analytics client as the game's analytics wrapper reaches it: a
// session with report switches, named events (plain or timed, with or
// without parameters), the end of timed events, and the user's id and age.

#include <map>
#include <string>
#include <string_view>

namespace sdk {

// Event parameters: text to text; their order carries no meaning.
using EventParameters = std::map<std::string, std::string, std::less<>>;

class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;

    virtual void SetSessionReportsOnCloseEnabled(bool enabled) = 0;
    virtual void SetSessionReportsOnPauseEnabled(bool enabled) = 0;
    virtual void StartSession(std::string_view key) = 0;
    virtual void LogEvent(std::string_view name, bool timed) = 0;
    virtual void LogEventWithParameters(std::string_view name, const EventParameters& parameters, bool timed) = 0;
    virtual void EndTimedEvent(std::string_view name, const EventParameters& parameters) = 0;
    virtual void SetUserID(std::string_view userId) = 0;
    virtual void SetAge(int age) = 0;
};

}  // namespace sdk
