/*
 * Turns each analytics call into one entry appended to calls_. The interface methods differ only
 * in the kind and the fields they fill, and all pass through Record, whose defaults cover the
 * rest. CountEvents reads the same list back, so Clear also resets its counts.
 */
#include "sdk/LocalAnalyticsClient.h"

#include <algorithm>
#include <utility>

namespace sdk {

// The text is copied into the entry, which may outlive the caller's view; the parameters come by
// value and are moved in.
void LocalAnalyticsClient::Record(TAnalyticsCall::Kind kind, std::string_view text, EventParameters parameters,
                                  bool flag, int number) {
    calls_.push_back(TAnalyticsCall{kind, std::string(text), std::move(parameters), flag, number});
}

void LocalAnalyticsClient::SetSessionReportsOnCloseEnabled(bool enabled) {
    Record(TAnalyticsCall::Kind::SessionReportsOnClose, {}, {}, enabled);
}

void LocalAnalyticsClient::SetSessionReportsOnPauseEnabled(bool enabled) {
    Record(TAnalyticsCall::Kind::SessionReportsOnPause, {}, {}, enabled);
}

void LocalAnalyticsClient::StartSession(std::string_view key) { Record(TAnalyticsCall::Kind::StartSession, key); }

void LocalAnalyticsClient::LogEvent(std::string_view name, bool timed) {
    Record(TAnalyticsCall::Kind::LogEvent, name, {}, timed);
}

void LocalAnalyticsClient::LogEventWithParameters(std::string_view name, const EventParameters& parameters,
                                                  bool timed) {
    Record(TAnalyticsCall::Kind::LogEventWithParameters, name, parameters, timed);
}

void LocalAnalyticsClient::EndTimedEvent(std::string_view name, const EventParameters& parameters) {
    Record(TAnalyticsCall::Kind::EndTimedEvent, name, parameters);
}

void LocalAnalyticsClient::SetUserID(std::string_view userId) { Record(TAnalyticsCall::Kind::SetUserID, userId); }

void LocalAnalyticsClient::SetAge(int age) { Record(TAnalyticsCall::Kind::SetAge, {}, {}, false, age); }

// Timed and plain events both count, but ending one does not: LogEvent("a", true) followed by
// EndTimedEvent("a", {}) gives 1.
std::size_t LocalAnalyticsClient::CountEvents(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [name](const TAnalyticsCall& c) {
        return (c.kind == TAnalyticsCall::Kind::LogEvent || c.kind == TAnalyticsCall::Kind::LogEventWithParameters) &&
               c.text == name;
    }));
}

}  // namespace sdk
