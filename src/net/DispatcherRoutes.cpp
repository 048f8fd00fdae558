// Route calls the dispatcher decodes itself: server notices (module 4),
// results (module 5), the heartbeat answer, the three switches of module 46,
// and the server text and key board of module 2 command 52.

#include <array>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "feedback/CWaitIndicator.h"
#include "login/CSceneFlow.h"
#include "net/CNetBoard.h"
#include "net/CNetConnection.h"
#include "net/CNetDispatcher.h"
#include "net/CNetMsgHandlers.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "player/CProgressController.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNotInBuild = ERouteResult::NotInBuild;
// Result code 22's question and the message box's confirm-only kind.
constexpr std::int32_t kExternalHookText = 500041;
constexpr int kMessageBoxConfirmOnly = 1;

CPlayerInfo& RequireSession() {
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    if (!handlers) throw engine::NullReferenceError("no network message handlers");
    return handlers->GetLocalSession();
}

ERouteResult ServerNotice(TRouteInput& input) {
    const std::uint8_t code = input.reader.ReadByte();
    const std::int32_t textId = CNetDispatcher::NoticeTextId(code);
    if (textId == 0) return kHandled;
    CNetDispatcher::ShowServerText(textId);
    if (code == 7) RequireSession().SetNoticeFlag(1);
    // Codes 7 and 8 end the scene flow's server wait.
    if (code == 7 || code == 8)
        if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator())
            if (CMainController* mc = AppGlobals::GetMainController())
                if (CSceneFlow* flow = mc->GetSceneFlow()) wait->EndServerWait(flow);
    // The other extra actions of codes 6 to 14 join with their receivers.
    // joins: CSceneFlow
    // joins: CModule43Window
    return kHandled;
}

// Results (module 5) by the signed 32-bit code at position 1: a text shown,
// then an action.
struct TResultRow {
    std::int32_t code;
    std::int32_t textId;  // 0: none
    ERouteResult (*then)(TRouteInput& input);
};

ERouteResult ShowReadTextId(TRouteInput& input) {
    if (input.reader.ReadByte() == 0) CNetDispatcher::ShowServerText(input.reader.ReadInt32());
    return kHandled;
}

ERouteResult SetBattlePending(TRouteInput&) {
    RequireSession().SetBattleFlag(1);
    return kHandled;
}

ERouteResult OpenServerUrl(TRouteInput& input) {
    input.reader.ReadByte();
    std::string url = input.reader.ReadLongText();
    if (CMainController* mc = AppGlobals::GetMainController()) mc->OpenURLLater(std::move(url));
    return kHandled;
}

ERouteResult NotBuilt(TRouteInput&) { return kNotInBuild; }

// Confirming the box runs the application's external hook.
ERouteResult ShowExternalHookBox(TRouteInput& input) {
    AppGlobals::ShowMessageBox(input.connection.gameObject(), CTextManager::GetText(kExternalHookText), [] {
        if (CMainController* mc = AppGlobals::GetMainController()) mc->CallExternalHook();
    }, kMessageBoxConfirmOnly);
    return kHandled;
}

// The follow-ups of codes 2, 3, 15 and 17 act on receivers that are only
// there at times; until they are built they are absent.
// joins: CDragListScreen
// joins: CModule19Controller
// joins: CSceneFlow
constexpr TResultRow kResults[] = {
    {2, 100141, nullptr},
    {3, 100142, nullptr},
    {6, 0, &ShowReadTextId},
    {13, 100143, nullptr},
    {14, 100210, nullptr},
    {15, 100214, nullptr},
    {16, 0, &SetBattlePending},
    {17, 500034, nullptr},
    {18, 2300002, nullptr},
    {19, 0, &OpenServerUrl},
    {20, 0, &NotBuilt},  // joins: CGroupWindow
    {22, 0, &ShowExternalHookBox},
};

ERouteResult Result(TRouteInput& input) {
    input.reader.SetPosition(1);
    const std::int32_t code = input.reader.ReadInt32();
    for (const TResultRow& row : kResults) {
        if (row.code != code) continue;
        if (row.textId != 0) CNetDispatcher::ShowServerText(row.textId);
        return row.then ? row.then(input) : kHandled;
    }
    return kHandled;
}

ERouteResult HeartbeatAnswer(TRouteInput& input) {
    input.connection.OnHeartbeatAnswer();
    return kHandled;
}

ERouteResult Switches(TRouteInput& input) {
    input.reader.SetPosition(1);
    input.reader.ReadByte();
    const std::uint8_t progress = input.reader.ReadByte();
    input.reader.ReadByte();
    // The second byte is the progress feature's switch (no hub, no switch to
    // set); the others go to the hub's module 19 window and module 46 panel
    // as they are built, so the route still names itself unbuilt.
    // joins: CModule19Window
    // joins: CModule46Panel
    if (CProgressController* controller = CProgressController::Find()) controller->SetEnabled(progress == 1);
    return kNotInBuild;
}

ERouteResult ServerTextAndBoard(TRouteInput& input) {
    // The server text ahead of the board goes to the main controller's
    // server-text step; the board is read either way.
    const std::uint8_t length = input.reader.ReadByte();
    const std::string_view text = input.reader.ReadRaw(length);
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ApplyServerText(text);
    CNetBoard* board = input.connection.GetBoard();
    if (!board) throw engine::NullReferenceError("no key board");
    board->ReadKeyBoard(input.reader);
    // The board is the server's first answer: the login phase may begin.
    if (CSceneFlow* flow = CSceneFlow::Get()) flow->MarkAnswered();
    return kHandled;
}

constexpr TRouteBinding kBindings[] = {
    {"CNetDispatcher.OnServerNotice", &ServerNotice},
    {"CNetDispatcher.OnResult", &Result},
    {"CNetConnection.OnHeartbeatAnswer", &HeartbeatAnswer},
    {"CNetDispatcher.OnSwitches", &Switches},
    {"CMainController.OnModule2Cmd52", &ServerTextAndBoard},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
