// The player data's steps of the main controller's numbered start-up: the
// login-side message handlers that own the player records, the bag, the
// item icon list with its download route, the item information view, the
// group lists, and the idle monitor's wait for the player
// information (channel 0), the item mark lists (channel 1) and the bag's
// full list (channel 2) before main play.

#include "core/CIdleMonitor.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "player/CGroupListHandler.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "player/CNetMsgHandlers.h"
#include "player/CSlotInfoView.h"

namespace {

// Unnumbered in the start-up order: the bag comes right after the login-side
// message handlers, the channels right after the idle monitor.
constexpr int kInventoryStep = CMainController::kNetMsgHandlersStep + 1;
constexpr int kRequiredChannelsStep = CMainController::kIdleMonitorStep + 1;
constexpr int kItemIconListStep = 21;
constexpr int kSlotInfoViewStep = 28;
constexpr int kGroupListHandlerStep = 29;

void AddNetMsgHandlers(CMainController& mc) {
    if (!mc.GetComponent<CNetMsgHandlers>()) mc.gameObject()->AddComponent<CNetMsgHandlers>();
}

void AddInventory(CMainController& mc) {
    if (!mc.GetComponent<CInventory>()) mc.gameObject()->AddComponent<CInventory>();
}

// Icon bundles arrive and fail through the download router's (5, 17) route.
void AddItemIconList(CMainController& mc) {
    if (!mc.GetComponent<CItemIconList>()) mc.gameObject()->AddComponent<CItemIconList>();
    mc.GetDownloadRouter().Add(
        CItemIconList::kRequestKind, CItemIconList::kRequestParam,
        [](const TDownloadResult& r) {
            CItemIconList* icons = CItemIconList::Find();
            if (!icons) return false;
            icons->OnBundleLoaded(r.name, r.record);
            return true;
        },
        [](const TDownloadResult& r) {
            CItemIconList* icons = CItemIconList::Find();
            if (!icons) return false;
            icons->OnBundleFailed(r.name, r.param);
            return true;
        });
}

void AddSlotInfoView(CMainController& mc) {
    if (!mc.GetComponent<CSlotInfoView>()) mc.gameObject()->AddComponent<CSlotInfoView>();
}

void AddGroupListHandler(CMainController& mc) {
    if (!mc.GetComponent<CGroupListHandler>()) mc.gameObject()->AddComponent<CGroupListHandler>();
}

void RequireChannels(CMainController& mc) {
    if (CIdleMonitor* monitor = mc.GetIdleMonitor()) {
        monitor->RequireChannel(CIdleMonitor::kChannelPlayerInfo);
        monitor->RequireChannel(CIdleMonitor::kChannelMarkLists);
        monitor->RequireChannel(CIdleMonitor::kChannelInventory);
        monitor->RequireChannel(CIdleMonitor::kChannelUnlockTree);
    }
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep(
        {CMainController::kNetMsgHandlersStep, "login-side message handlers", &AddNetMsgHandlers}),
    CMainController::AddStartupStep({kInventoryStep, "inventory", &AddInventory}),
    CMainController::AddStartupStep({kItemIconListStep, "item icon list", &AddItemIconList}),
    CMainController::AddStartupStep({kSlotInfoViewStep, "item information view", &AddSlotInfoView}),
    CMainController::AddStartupStep({kGroupListHandlerStep, "group list handler", &AddGroupListHandler}),
    CMainController::AddStartupStep({kRequiredChannelsStep, "player data channels", &RequireChannels}),
};

}  // namespace
