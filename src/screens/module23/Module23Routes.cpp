// Route calls of the module 23 window: the four module 23 replies, the
// name suggestion (3/102) while the window waits for one (else the name
// window's proposal), and the rename
// result (3/109).

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module3/CModule3Sub91Window.h"

namespace {

// Returns null when the hub or the window is absent; the three handlers below turn that into
// NoReceiver before they touch the window.
CModule23Window* Module23RouteWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule23Window() : nullptr;
}

// One handler serves the four replies by switching on the command number, so command 3 ends in
// OnFigureReply. Another number calls nothing on the window but still counts as Handled.
ERouteResult Module23Reply(TRouteInput& input) {
    CModule23Window* window = Module23RouteWindow();
    if (!window) return ERouteResult::NoReceiver;
    switch (input.command) {
        case 1: window->OnPointAllocationReply(); break;
        case 2: window->OnProfileTextReply(); break;
        case 3: window->OnFigureReply(); break;
        case 4: window->OnPointReclaimReply(); break;
        default: break;
    }
    return ERouteResult::Handled;
}

// The module 23 window is looked up first because its waiting state decides who gets the text. The
// message is read from the packet only inside the branch that uses it, so it is taken once either
// way.
ERouteResult Module23NameSuggestion(TRouteInput& input) {
    CModule23Window* window = Module23RouteWindow();
    if (!window) return ERouteResult::NoReceiver;
    if (!window->IsAwaitingNameSuggestion()) {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule3Sub91Window* names = hub ? hub->GetModule3Sub91Window() : nullptr;
        if (!names) return ERouteResult::NoReceiver;
        names->OnProposedName(input.reader.GetMessage());
        return ERouteResult::Handled;
    }
    window->OnNameSuggestion(input.reader.GetMessage());
    return ERouteResult::Handled;
}

ERouteResult Module23Rename(TRouteInput& input) {
    CModule23Window* window = Module23RouteWindow();
    if (!window) return ERouteResult::NoReceiver;
    window->OnRenameReply(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule23Bindings[] = {
    {"CModule23Window.OnModule23Cmd1-4", &Module23Reply},
    {"CModule23Window|CModule3Sub91Window.OnModule3Cmd102", &Module23NameSuggestion},
    {"CModule23Window.OnModule3Cmd109", &Module23Rename},
};

// The bool exists so that Bind runs during static initialisation, with no explicit call; its value
// is not read here.
[[maybe_unused]] const bool kModule23Bound = CNetRouteTable::Bind(kModule23Bindings);

}  // namespace
