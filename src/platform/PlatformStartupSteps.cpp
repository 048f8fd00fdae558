// The platform side's steps of the main controller's numbered start-up: the
// social login bridge on the controller's object, and the analytics session
// with its start-up event (the connection's events reach analytics through
// its hook).

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"
#include "net/CNetConnection.h"
#include "platform/CAnalytics.h"
#include "platform/CFacebookBridge.h"

namespace {

constexpr int kFacebookBridgeStep = 58;
constexpr int kAnalyticsStep = 149;

void AddFacebookBridge(CMainController& mc) {
    if (!mc.GetComponent<CFacebookBridge>()) mc.gameObject()->AddComponent<CFacebookBridge>();
}

void StartAnalytics(CMainController&) {
    CNetConnection::SetAnalyticsHook([](std::string_view name) { CAnalytics::LogEvent(name); });
    CAnalytics::BeginSession();
    CAnalytics::LogEvent(CAnalytics::kSessionEvent);
    (void)CAnalytics::IsDisabled();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kFacebookBridgeStep, "social login bridge", &AddFacebookBridge}),
    CMainController::AddStartupStep({kAnalyticsStep, "analytics session", &StartAnalytics}),
};

}  // namespace

ENGINE_RESET_HOOK("connection analytics hook", [] { CNetConnection::SetAnalyticsHook(nullptr); })
