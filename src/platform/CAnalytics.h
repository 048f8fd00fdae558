#pragma once
// The game's one door to the usage-analytics client. Every call but the two
// that end timed events first checks that an analytics key is configured
// (the build's "analyticsKey" setting, empty by default): without one they
// do nothing, so callers log their events unconditionally.

#include <memory>
#include <string>
#include <string_view>

#include "sdk/IAnalyticsClient.h"

class CAnalytics {
public:
    // The event of a session start, logged by the start-up and by each login.
    static constexpr std::string_view kSessionEvent = "session_start";

    // The client the calls reach; a recording local client unless one is set.
    static sdk::IAnalyticsClient& Client();
    // None puts the local client back.
    static void SetClient(std::shared_ptr<sdk::IAnalyticsClient> client);

    static std::string GetKey();
    static void BeginSession();
    // Both session report switches on, then the session started with the key.
    static void StartSession(std::string_view key);
    static void LogEvent(std::string_view name);
    static void LogEventTimed(std::string_view name, bool timed);
    static void LogEventWithParameters(std::string_view name, const sdk::EventParameters* parameters);
    static void LogEventWithParametersTimed(std::string_view name, const sdk::EventParameters* parameters,
                                            bool timed);
    // These two reach the client with or without a key.
    static void EndTimedEvent(std::string_view name);
    static void EndTimedEventWithParameters(std::string_view name, const sdk::EventParameters* parameters);
    static void SetUserId(std::string_view userId);
    static void SetAge(int age);
    static bool IsDisabled();
    // Key tests of the lifecycle hooks; nothing further on this platform.
    static void CheckKeyA();
    static void CheckKeyB();
    static void CheckKeyC();

private:
    static bool Enabled();
};
