// The event engine's step of the main controller's numbered start-up: the
// notice switches.

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "events/CNoticeSwitches.h"

namespace {

constexpr int kNoticeSwitchesStep = 63;

void AddNoticeSwitches(CMainController& mc) {
    if (!mc.GetComponent<CNoticeSwitches>()) mc.gameObject()->AddComponent<CNoticeSwitches>();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kNoticeSwitchesStep, "notice switches", &AddNoticeSwitches}),
};

}  // namespace
