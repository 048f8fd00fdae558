// The module 21 windows: the ranking window and its summary sub-window on
// child objects of the hub, the popup on the hub's own object; the module
// 21 messages routed to them while the hub holds them.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/module21/CModule21PopupWindow.h"
#include "screens/module21/CModule21SubWindow.h"
#include "screens/module21/CModule21Window.h"

namespace {

constexpr int kModule21WindowRow = 265;
constexpr int kModule21SubWindowRow = 266;
constexpr int kModule21PopupWindowRow = 267;

void AddModule21PopupWindow(CManagerHub& hub) {
    // Running the row a second time must not add a second component to the hub's object.
    if (hub.GetModule21PopupWindow()) return;
    hub.SetSlot(CManagerHub::ESlot::Module21PopupWindow, hub.gameObject()->AddComponent<CModule21PopupWindow>());
}

// Reports NoReceiver while the hub holds no ranking window, so a message that comes early or late
// is not counted as handled.
ERouteResult RouteModule21Window(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule21Window* window = hub ? hub->GetModule21Window() : nullptr;
    if (!window) return ERouteResult::NoReceiver;
    const std::string_view message = input.reader.GetMessage();
    // The binding covers commands 1, 3 and 8, so the last branch stands for 8. A command added to
    // the binding without a branch of its own would end up in OnMarkerLevel.
    if (input.command == CModule21Window::kCmdRankingPart) window->OnRankingPart(message);
    else if (input.command == CModule21Window::kCmdFeatured) window->OnFeaturedList(message);
    else CModule21Window::OnMarkerLevel(message);
    return ERouteResult::Handled;
}

ERouteResult RouteModule21SubWindow(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule21SubWindow* window = hub ? hub->GetModule21SubWindow() : nullptr;
    if (!window) return ERouteResult::NoReceiver;
    window->OnResultSummary(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule21Bindings[] = {
    {"CModule21Window.OnModule21Cmd1/3/8", &RouteModule21Window},
    {"CModule21SubWindow.OnModule21Cmd5", &RouteModule21SubWindow},
};

// The array exists for the side effects of its initialisers, which run at program start in the
// order listed and register the routes and hub rows. The stored results are not read, hence the
// attribute.
[[maybe_unused]] const bool kModule21Rows[] = {
    CNetRouteTable::Bind(kModule21Bindings),
    CManagerHub::AddEmptySlotRow<CModule21Window, CManagerHub::ESlot::Module21Window>(
        kModule21WindowRow, "module 21 window"),
    CManagerHub::AddEmptySlotRow<CModule21SubWindow, CManagerHub::ESlot::Module21SubWindow>(
        kModule21SubWindowRow, "module 21 sub-window"),
    CManagerHub::AddCreationRow(
        {kModule21PopupWindowRow, "module 21 popup window", &AddModule21PopupWindow}),
};

}  // namespace
