// The module 14 window's rows: its creation by the hub (its root loaded
// from its prefab when it opens), the module 14 messages, the icon bundles
// it asked for and the game's reset.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/module14/CModule14Window.h"

namespace {

constexpr int kModule14WindowRow = 201;
constexpr int kModule14IconRoutesStep = 135;
constexpr int kResetModule14Window = 62;

CModule14Window* HubModule14Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule14Window() : nullptr;
}

ERouteResult Module14Message(TRouteInput& input) {
    CModule14Window* window = HubModule14Window();
    if (!window) return ERouteResult::NoReceiver;
    window->OnModule14Message(input.reader.GetMessage());
    return ERouteResult::Handled;
}

bool Module14IconLoaded(const TDownloadResult& result) {
    CModule14Window* window = HubModule14Window();
    if (!window) return false;
    window->AttachIcon(result.name);
    return true;
}

// A failed icon leaves the cell's placeholder; it is no longer pending.
bool Module14IconFailed(const TDownloadResult& result) {
    CModule14Window* window = HubModule14Window();
    if (!window) return false;
    window->RemovePendingIcon(result.name);
    return true;
}

void AddModule14IconRoutes(CMainController& mc) {
    mc.GetDownloadRouter().Add(CModule14Window::kIconBundleKind, CModule14Window::kIconRoute, &Module14IconLoaded,
                               &Module14IconFailed);
}

void ResetModule14Window(CMainController&) {
    if (CModule14Window* window = HubModule14Window()) window->Reset();
}

constexpr TRouteBinding kModule14Bindings[] = {
    {"CModule14Window.OnModule14", &Module14Message},
};

[[maybe_unused]] const bool kModule14WindowRows[] = {
    CManagerHub::AddEmptySlotRow<CModule14Window, CManagerHub::ESlot::Module14Window>(
        kModule14WindowRow, "module 14 window"),
    CMainController::AddStartupStep(
        {kModule14IconRoutesStep, "module 14 icon bundles", &AddModule14IconRoutes}),
    CMainController::AddResetStep(
        {kResetModule14Window, "module 14 window lists", &ResetModule14Window}),
    CNetRouteTable::Bind(kModule14Bindings),
};

}  // namespace
