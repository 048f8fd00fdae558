// Route calls of the module 19 family: modules 19 and 37, the module 3/69
// list and the module 3/103 window (its replies and the 31/3 offer), and
// result 15, which closes a shown module 19 window.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module37/CModule37Controller.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module3/CModule3Cmd103Window.h"

namespace {

constexpr ERouteResult kFamilyHandled = ERouteResult::Handled;
constexpr ERouteResult kFamilyNoReceiver = ERouteResult::NoReceiver;

// Looks the controller up through the hub at each call and keeps no pointer. Null covers both a
// missing hub and a hub without the controller.
CModule19Controller* FamilyModule19() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Controller() : nullptr;
}

// Serves both the window's replies and the offer, so the two routes agree on when there is no
// receiver.
CModule3Cmd103Window* FamilyRefillWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule3Cmd103Window() : nullptr;
}

ERouteResult RouteModule19(TRouteInput& input) {
    CModule19Controller* controller = FamilyModule19();
    if (!controller) return kFamilyNoReceiver;
    controller->OnMessage(input.reader.GetMessage());
    return kFamilyHandled;
}

ERouteResult RouteModule37(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    // Module 37 and the 3/69 list hang on the main controller and not on the hub. A missing main
    // controller and a missing part give the same answer, NoReceiver.
    CModule37Controller* controller = mc ? mc->GetModule37Controller() : nullptr;
    if (!controller) return kFamilyNoReceiver;
    controller->HandleMessage(input.reader.GetMessage());
    return kFamilyHandled;
}

ERouteResult RouteModule3Cmd69(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
    if (!list) return kFamilyNoReceiver;
    list->OnMessage(input.reader.GetMessage());
    return kFamilyHandled;
}

ERouteResult RouteModule3Cmd103(TRouteInput& input) {
    CModule3Cmd103Window* window = FamilyRefillWindow();
    if (!window) return kFamilyNoReceiver;
    // Only kCmdRequest is tested; any other command bound to this route goes to OnCmd104.
    if (input.command == CModule3Cmd103Window::kCmdRequest) window->OnCmd103(input.reader.GetMessage());
    else window->OnCmd104(input.reader.GetMessage());
    return kFamilyHandled;
}

// The offer's message is not read: its arrival sets the flag to 1 and the values to 1 and 0,
// whatever it carries.
ERouteResult RouteOfferRefill(TRouteInput&) {
    CModule3Cmd103Window* window = FamilyRefillWindow();
    if (!window) return kFamilyNoReceiver;
    window->SetFlag(1);
    window->SetValues(1, 0);
    return kFamilyHandled;
}

// Reports Handled even when no window is shown, because having nothing to close is a normal case.
// The result number is not looked at, as the row below registers this function for 15 alone.
ERouteResult RouteCloseModule19Window(TRouteInput&, std::int32_t) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    // The window only tells whether it is shown; the closing goes through the controller.
    if (window && window->IsShown())
        if (CModule19Controller* controller = FamilyModule19()) controller->CloseWindow();
    return kFamilyHandled;
}

constexpr TRouteBinding kFamilyBindings[] = {
    {"CModule19Controller.OnModule19", &RouteModule19},
    {"CModule37Controller.OnModule37", &RouteModule37},
    {"CModule3Cmd69List.OnModule3Cmd69", &RouteModule3Cmd69},
    {"CModule3Cmd103Window.OnModule3Cmd103/104", &RouteModule3Cmd103},
    {"CModule3Cmd103Window.SetFlag+SetValues", &RouteOfferRefill},
};

// The initialiser does the binding, so the constant must stay although nothing reads it.
[[maybe_unused]] const bool kFamilyBound = CNetRouteTable::Bind(kFamilyBindings);

// Result 15 is added to the dispatcher as a follow-up row and not through kFamilyBindings, and its
// function takes the result number as a second argument.
[[maybe_unused]] const bool kFamilyRows[] = {
    CNetDispatcher::AddFollowUpRow({CNetDispatcher::kFeatureRow, CNetDispatcher::kResultRoute, 15,
                                    "module 19 window closed", &RouteCloseModule19Window}),
};

}  // namespace
