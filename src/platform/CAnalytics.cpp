/*
 * Forwards usage events, sessions and user details to one shared analytics client. The client sits
 * in a function-local slot that Client() fills on demand and SetClient() replaces; the short forms
 * of the logging calls delegate to the timed ones, which hold the key check. Nothing is cached
 * from the configuration, so a changed key takes effect at the next call.
 */
#include "platform/CAnalytics.h"

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "engine/objects/ResetRegistry.h"
#include "sdk/LocalAnalyticsClient.h"

namespace {

// A function-local static exists from its first use on, so the slot works whatever order the
// program's globals are initialised in.
std::shared_ptr<sdk::IAnalyticsClient>& AnalyticsClientSlot() {
    static std::shared_ptr<sdk::IAnalyticsClient> client;
    return client;
}

// The client takes parameters by reference, so a null pointer is replaced by an empty set that is
// static and outlives the call.
const sdk::EventParameters& ParametersOrEmpty(const sdk::EventParameters* parameters) {
    static const sdk::EventParameters kEmpty;
    return parameters ? *parameters : kEmpty;
}

}  // namespace

// Emptying the slot drops the client; the next Client() call makes a fresh local one.
ENGINE_RESET_HOOK("analytics client", [] { CAnalytics::SetClient(nullptr); })

sdk::IAnalyticsClient& CAnalytics::Client() {
    std::shared_ptr<sdk::IAnalyticsClient>& slot = AnalyticsClientSlot();
    if (!slot) slot = std::make_shared<sdk::LocalAnalyticsClient>();
    return *slot;
}

void CAnalytics::SetClient(std::shared_ptr<sdk::IAnalyticsClient> client) { AnalyticsClientSlot() = std::move(client); }

std::string CAnalytics::GetKey() { return AppGlobals::GetConfig().analyticsKey; }

bool CAnalytics::Enabled() { return !AppGlobals::GetConfig().analyticsKey.empty(); }

void CAnalytics::BeginSession() {
    if (!Enabled()) return;
    StartSession(GetKey());
}

void CAnalytics::StartSession(std::string_view key) {
    if (!Enabled()) return;
    sdk::IAnalyticsClient& client = Client();
    // Both report switches are set before the session starts, so they already apply to it.
    client.SetSessionReportsOnCloseEnabled(true);
    client.SetSessionReportsOnPauseEnabled(true);
    client.StartSession(key);
}

void CAnalytics::LogEvent(std::string_view name) { LogEventTimed(name, false); }

void CAnalytics::LogEventTimed(std::string_view name, bool timed) {
    if (!Enabled()) return;
    Client().LogEvent(name, timed);
}

void CAnalytics::LogEventWithParameters(std::string_view name, const sdk::EventParameters* parameters) {
    LogEventWithParametersTimed(name, parameters, false);
}

void CAnalytics::LogEventWithParametersTimed(std::string_view name, const sdk::EventParameters* parameters,
                                             bool timed) {
    if (!Enabled()) return;
    Client().LogEventWithParameters(name, ParametersOrEmpty(parameters), timed);
}

// Passes the empty set, like EndTimedEventWithParameters called with null.
void CAnalytics::EndTimedEvent(std::string_view name) { Client().EndTimedEvent(name, ParametersOrEmpty(nullptr)); }

void CAnalytics::EndTimedEventWithParameters(std::string_view name, const sdk::EventParameters* parameters) {
    Client().EndTimedEvent(name, ParametersOrEmpty(parameters));
}

void CAnalytics::SetUserId(std::string_view userId) {
    if (!Enabled()) return;
    Client().SetUserID(userId);
}

void CAnalytics::SetAge(int age) {
    if (!Enabled()) return;
    Client().SetAge(age);
}

bool CAnalytics::IsDisabled() { return !Enabled(); }

void CAnalytics::CheckKeyA() { (void)Enabled(); }
void CAnalytics::CheckKeyB() { (void)Enabled(); }
void CAnalytics::CheckKeyC() { (void)Enabled(); }
