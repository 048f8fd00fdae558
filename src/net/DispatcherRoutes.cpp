// Route calls the dispatcher decodes itself: server notices (module 4),
// results (module 5), the heartbeat answer, the three switches of module 46,
// and the server text and key board of module 2 command 52; and the table of
// their follow-ups, which the receivers fill.

#include <array>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/COrderedRows.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "net/CNetBoard.h"
#include "net/CNetConnection.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNotInBuild = ERouteResult::NotInBuild;
// Result code 22's question and the message box's confirm-only kind.
constexpr std::int32_t kExternalHookText = 500041;
constexpr int kMessageBoxConfirmOnly = 1;

COrderedRows<CNetDispatcher::TFollowUpRow>& FollowUpTable() {
    static COrderedRows<CNetDispatcher::TFollowUpRow> table;
    return table;
}

// Codes 6 to 9 set the player record's notice flag (7) and end the scene
// flow's waits, and codes 10 to 14 answer the shop's code request, as rows
// beside those receivers.
ERouteResult ServerNotice(TRouteInput& input) {
    const std::uint8_t code = input.reader.ReadByte();
    const std::int32_t textId = CNetDispatcher::NoticeTextId(code);
    if (textId == 0) return kHandled;
    CNetDispatcher::ShowServerText(textId);
    CNetDispatcher::RunFollowUps(CNetDispatcher::kNoticeRoute, code, input, code);
    return kHandled;
}

// Results (module 5) by the signed 32-bit code at position 1: a text shown,
// then the code's follow-ups.
struct TResultText {
    std::int32_t code;
    std::int32_t textId;
};

ERouteResult ShowReadTextId(TRouteInput& input, std::int32_t) {
    if (input.reader.ReadByte() == 0) CNetDispatcher::ShowServerText(input.reader.ReadInt32());
    return kHandled;
}

ERouteResult OpenServerUrl(TRouteInput& input, std::int32_t) {
    input.reader.ReadByte();
    std::string url = input.reader.ReadLongText();
    if (CMainController* mc = AppGlobals::GetMainController()) mc->OpenURLLater(std::move(url));
    return kHandled;
}

// Confirming the box runs the application's external hook.
ERouteResult ShowExternalHookBox(TRouteInput& input, std::int32_t) {
    AppGlobals::ShowMessageBox(input.connection.gameObject(), CTextManager::GetText(kExternalHookText), [] {
        if (CMainController* mc = AppGlobals::GetMainController()) mc->CallExternalHook();
    }, kMessageBoxConfirmOnly);
    return kHandled;
}

// The follow-ups of codes 2 and 3 put the text into the chat's log (beside
// the chat screen), that of code 15 closes a shown module 19 window (beside
// the module 19 family), code 16 marks the player record's pending battle and
// code 17 starts the scene flow's notice time-out (beside them).
constexpr TResultText kResultTexts[] = {
    {2, 100141},  {3, 100142},  {13, 100143},    {14, 100210},
    {15, 100214}, {17, 500034}, {18, 2300002},
};

ERouteResult Result(TRouteInput& input) {
    input.reader.SetPosition(1);
    const std::int32_t code = input.reader.ReadInt32();
    for (const TResultText& row : kResultTexts)
        if (row.code == code) CNetDispatcher::ShowServerText(row.textId);
    return CNetDispatcher::RunFollowUps(CNetDispatcher::kResultRoute, code, input, code);
}

ERouteResult HeartbeatAnswer(TRouteInput& input) {
    input.connection.OnHeartbeatAnswer();
    return kHandled;
}

// Three switches, each to the follow-up of its place: the first to the
// module 19 window's module 10 button, the second to the progress feature,
// the third to the module 46 panel (their owners add the rows).
ERouteResult Switches(TRouteInput& input) {
    input.reader.SetPosition(1);
    std::array<std::uint8_t, 3> switches{};
    for (std::uint8_t& value : switches) value = input.reader.ReadByte();
    for (std::size_t place = 0; place < switches.size(); ++place)
        CNetDispatcher::RunFollowUps(CNetDispatcher::kSwitchesRoute, static_cast<std::int32_t>(place + 1), input,
                                     switches[place]);
    return kHandled;
}

// The server text ahead of the board goes to the main controller's
// server-text step; the board is read either way. The board is the server's
// first answer: its follow-ups (the scene flow's login phase) run after it.
ERouteResult ServerTextAndBoard(TRouteInput& input) {
    const std::uint8_t length = input.reader.ReadByte();
    const std::string_view text = input.reader.ReadRaw(length);
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ApplyServerText(text);
    CNetBoard* board = input.connection.GetBoard();
    if (!board) throw engine::NullReferenceError("no key board");
    board->ReadKeyBoard(input.reader);
    CNetDispatcher::RunFollowUps(CNetDispatcher::kBoardRoute, 0, input, 0);
    return kHandled;
}

constexpr TRouteBinding kBindings[] = {
    {CNetDispatcher::kNoticeRoute, &ServerNotice},
    {CNetDispatcher::kResultRoute, &Result},
    {"CNetConnection.OnHeartbeatAnswer", &HeartbeatAnswer},
    {CNetDispatcher::kSwitchesRoute, &Switches},
    {CNetDispatcher::kBoardRoute, &ServerTextAndBoard},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

constexpr int kOwn = CNetDispatcher::kDispatcherRow;
constexpr std::string_view kResults = CNetDispatcher::kResultRoute;

[[maybe_unused]] const bool kRows[] = {
    CNetDispatcher::AddFollowUpRow({kOwn, kResults, 6, "server text by id", &ShowReadTextId}),
    CNetDispatcher::AddFollowUpRow({kOwn, kResults, 19, "open the server's address", &OpenServerUrl}),
    CNetDispatcher::AddFollowUpRow({kOwn, kResults, 22, "external hook question", &ShowExternalHookBox}),
};

}  // namespace

bool CNetDispatcher::AddFollowUpRow(const TFollowUpRow& row) { return FollowUpTable().Add(row); }

ERouteResult CNetDispatcher::RunFollowUps(std::string_view route, std::int32_t code, TRouteInput& input,
                                          std::int32_t value) {
    ERouteResult answer = kHandled;
    for (const TFollowUpRow& row : FollowUpTable().Rows()) {
        if (row.code != code || row.route != route) continue;
        const ERouteResult result = row.run(input, value);
        if (answer == kHandled) answer = result;
    }
    return answer;
}
