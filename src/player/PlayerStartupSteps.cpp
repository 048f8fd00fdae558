// The player data's steps of the main controller's numbered start-up: the
// bag, and the idle monitor's wait for the player information (channel 0),
// the item mark lists (channel 1) and the bag's full list (channel 2) before
// main play.

#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "player/CInventory.h"

namespace {

// Unnumbered in the start-up order: the bag comes right after the login-side
// message handlers, the channels right after the idle monitor.
constexpr int kInventoryStep = CMainController::kNetMsgHandlersStep + 1;
constexpr int kRequiredChannelsStep = CMainController::kIdleMonitorStep + 1;

void AddInventory(CMainController& mc) {
    if (!mc.GetComponent<CInventory>()) mc.gameObject()->AddComponent<CInventory>();
}

void RequireChannels(CMainController& mc) {
    if (CIdleMonitor* monitor = mc.GetIdleMonitor()) {
        monitor->RequireChannel(CIdleMonitor::kChannelPlayerInfo);
        monitor->RequireChannel(CIdleMonitor::kChannelMarkLists);
        monitor->RequireChannel(CIdleMonitor::kChannelInventory);
    }
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kInventoryStep, "inventory", &AddInventory}),
    CMainController::AddStartupStep({kRequiredChannelsStep, "player data channels", &RequireChannels}),
};

}  // namespace
