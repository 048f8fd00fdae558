// The platform side's steps of the main controller's numbered start-up: the
// social login bridge and the offer wall on the controller's object (the
// offer wall enabled, so that it listens to the offer-wall client from the
// start), and the analytics session with its start-up event (the
// connection's events reach analytics through its hook).

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"
#include "net/CNetConnection.h"
#include "platform/CAnalytics.h"
#include "platform/CFacebookBridge.h"
#include "platform/COfferWall.h"

namespace {

constexpr int kFacebookBridgeStep = 58;
constexpr int kOfferWallStep = 72;
constexpr int kAnalyticsStep = 149;

void AddFacebookBridge(CMainController& mc) {
    if (!mc.GetComponent<CFacebookBridge>()) mc.gameObject()->AddComponent<CFacebookBridge>();
}

void AddOfferWall(CMainController& mc) {
    if (!mc.GetComponent<COfferWall>()) mc.gameObject()->AddComponent<COfferWall>();
}

void StartAnalytics(CMainController&) {
    CNetConnection::SetAnalyticsHook([](std::string_view name) { CAnalytics::LogEvent(name); });
    CAnalytics::BeginSession();
    CAnalytics::LogEvent(CAnalytics::kSessionEvent);
    (void)CAnalytics::IsDisabled();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kFacebookBridgeStep, "social login bridge", &AddFacebookBridge}),
    CMainController::AddStartupStep({kOfferWallStep, "offer wall", &AddOfferWall}),
    CMainController::AddStartupStep({kAnalyticsStep, "analytics session", &StartAnalytics}),
};

}  // namespace

ENGINE_RESET_HOOK("connection analytics hook", [] { CNetConnection::SetAnalyticsHook(nullptr); })
