// The chat's rows of the dispatcher: the results of codes 2 and 3 also go
// into the chat's log as local lines, after their text was shown.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "screens/chat/CDragListScreen.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr std::int32_t kCode2Text = 100141;
constexpr std::int32_t kCode3Text = 100142;

ERouteResult LogResultText(TRouteInput&, std::int32_t code) {
    CManagerHub* hub = AppGlobals::GetHub();
    CDragListScreen* chat = hub ? hub->GetChatScreen() : nullptr;
    if (!chat) return kHandled;
    std::string text = CTextManager::GetText(code == 2 ? kCode2Text : kCode3Text);
    chat->OnListMessage(CDragListScreen::kLocalLineType, {}, text, true);
    return kHandled;
}

[[maybe_unused]] const bool kFollowUps[] = {
    CNetDispatcher::AddFollowUpRow({CNetDispatcher::kChatRow, CNetDispatcher::kResultRoute, 2, "chat line",
                                    &LogResultText}),
    CNetDispatcher::AddFollowUpRow({CNetDispatcher::kChatRow, CNetDispatcher::kResultRoute, 3, "chat line",
                                    &LogResultText}),
};

}  // namespace
