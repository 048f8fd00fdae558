// The module 43 window's rows: made with the hub on its own object; every
// module 43 and module 41 message; the follow-ups of server notices 10 to
// 14 (after the dispatcher's text); and the developer menu's offer-wall
// entry, which names the player as the window does.

#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/gui/GUILayout.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "platform/COfferWall.h"
#include "screens/module43/CModule43Window.h"

namespace {

CModule43Window* Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule43Window() : nullptr;
}

void AddModule43Window(CManagerHub& hub) {
    if (!hub.GetModule43Window()) CManagerHub::CreateManagerObject<CModule43Window>();
}

ERouteResult Module43(TRouteInput& input) {
    CModule43Window* window = Window();
    if (!window) return ERouteResult::NoReceiver;
    window->OnModule43Message(input.reader.GetMessage());
    return ERouteResult::Handled;
}

ERouteResult Module41(TRouteInput& input) {
    CModule43Window* window = Window();
    if (!window) return ERouteResult::NoReceiver;
    window->OnModule41Message(input.reader.GetMessage());
    return ERouteResult::Handled;
}

// Codes 10 to 14 answer the code request; code 10 (accepted) also closes the panel.
ERouteResult ResetCodeRequest(TRouteInput&, std::int32_t code) {
    if (CModule43Window* window = Window()) {
        window->ResetCodeRequest();
        if (code == 10) window->CloseCodePanel();
    }
    return ERouteResult::Handled;
}

constexpr std::string_view kOfferWallEntry = "Offer wall";

void OfferWallEntry() {
    if (!engine::GUILayout::Button(kOfferWallEntry)) return;
    COfferWall* wall = COfferWall::GetInstance();
    TModule43Identity id;
    if (wall && CModule43Window::GetIdentity(id)) wall->ShowOffers(id.player, id.group, id.server);
}

constexpr TRouteBinding kModule43Bindings[] = {
    {"CModule43Window.OnModule43", &Module43},
    {"CModule43Window.OnModule41", &Module41},
};

constexpr int kWindowRow = 30;

[[maybe_unused]] const bool kModule43RouteRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kModule43WindowRow, "module 43 window", &AddModule43Window}),
    CNetRouteTable::Bind(kModule43Bindings),
    CNetDispatcher::AddFollowUpRow({kWindowRow, CNetDispatcher::kNoticeRoute, 10, "code accepted", &ResetCodeRequest}),
    CNetDispatcher::AddFollowUpRow({kWindowRow, CNetDispatcher::kNoticeRoute, 11, "code answered", &ResetCodeRequest}),
    CNetDispatcher::AddFollowUpRow({kWindowRow, CNetDispatcher::kNoticeRoute, 12, "code answered", &ResetCodeRequest}),
    CNetDispatcher::AddFollowUpRow({kWindowRow, CNetDispatcher::kNoticeRoute, 13, "code answered", &ResetCodeRequest}),
    CNetDispatcher::AddFollowUpRow({kWindowRow, CNetDispatcher::kNoticeRoute, 14, "code answered", &ResetCodeRequest}),
    CMainController::DeveloperMenuRows().Add({10, "offer wall", &OfferWallEntry}),
};

}  // namespace
