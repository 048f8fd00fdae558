// Route calls of the module 2 login-phase replies, handled by the scene
// flow; and the scene flow's part of the dispatcher's server notices and of
// the server's first answer.

#include "core/AppGlobals.h"
#include "feedback/CWaitIndicator.h"
#include "login/CSceneFlow.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNoReceiver = ERouteResult::NoReceiver;

// Makes one free function per handler, with the member pointer fixed at compile time, so that a
// table of plain function pointers can hold it. This form is for handlers that take nothing from
// the packet. Without a scene flow the reply is reported as NoReceiver, not as handled.
template <void (CSceneFlow::*Handle)()>
ERouteResult Plain(TRouteInput&) {
    CSceneFlow* flow = CSceneFlow::Get();
    if (!flow) return kNoReceiver;
    (flow->*Handle)();
    return kHandled;
}

// Same as Plain, but the handler gets the route's own reader by reference and parses the reply's
// fields from it.
template <void (CSceneFlow::*Handle)(CPacketReader&)>
ERouteResult Read(TRouteInput& input) {
    CSceneFlow* flow = CSceneFlow::Get();
    if (!flow) return kNoReceiver;
    (flow->*Handle)(input.reader);
    return kHandled;
}

// One binding serves three commands, so the number decides here. Anything other than 42 or 43 ends
// in OnCommand44, so a further command needs its own branch first.
ERouteResult Command42To44(TRouteInput& input) {
    CSceneFlow* flow = CSceneFlow::Get();
    if (!flow) return kNoReceiver;
    if (input.command == 42) flow->OnCommand42();
    else if (input.command == 43) flow->OnCommand43();
    else flow->OnCommand44();
    return kHandled;
}

// The text is what ties a row to its route, so it has to match the route's name exactly. A handler
// that takes a CPacketReader goes through Read, one without parameters through Plain; the wrong
// wrapper does not compile.
constexpr TRouteBinding kBindings[] = {
    {"CSceneFlow.OnModule2Cmd2", &Read<&CSceneFlow::OnLoginReply>},
    {"CSceneFlow.OnModule2Cmd12", &Read<&CSceneFlow::OnAccountAssigned>},
    {"CSceneFlow.OnModule2Cmd15", &Plain<&CSceneFlow::OnServerGreeting>},
    {"CSceneFlow.OnModule2Cmd20", &Plain<&CSceneFlow::OnCommand20>},
    {"CSceneFlow.OnModule2Cmd22", &Plain<&CSceneFlow::OnEnterLevel>},
    {"CSceneFlow.OnModule2Cmd23", &Plain<&CSceneFlow::OnCommand23>},
    {"CSceneFlow.OnModule2Cmd28", &Plain<&CSceneFlow::OnCommand28>},
    {"CSceneFlow.OnModule2Cmd34", &Plain<&CSceneFlow::OnLevelEntered>},
    {"CSceneFlow.OnModule2Cmd40", &Read<&CSceneFlow::OnLoginRefused>},
    {"CSceneFlow.OnModule2Cmd41", &Read<&CSceneFlow::OnAccountAssignedToLogin>},
    {"CSceneFlow.OnModule2Cmd42/43/44", &Command42To44},
    {"CSceneFlow.OnModule2Cmd53", &Read<&CSceneFlow::OnReloginAccount>},
    {"CSceneFlow.OnModule2Cmd57", &Read<&CSceneFlow::OnAccountAssignedQuiet>},
    {"CSceneFlow.OnModule2Cmd59", &Read<&CSceneFlow::OnReloginText>},
};

// The constant exists for its initialiser: Bind runs while statics are set up, in no fixed order
// relative to other source files, so nothing may rely on their bindings being there yet.
[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

// Server notices 7 and 8 end the scene flow's server wait.
ERouteResult EndServerWait(TRouteInput&, std::int32_t) {
    // Needs both the indicator and the flow; with either absent there is no wait to end, and the
    // notice still counts as handled, unlike the replies above.
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator())
        if (CSceneFlow* flow = CSceneFlow::Get()) wait->EndServerWait(flow);
    return kHandled;
}

// Server notices 6 and 9 end the login's wait: the next request may go out.
ERouteResult EndWaiting(TRouteInput&, std::int32_t) {
    if (CSceneFlow* flow = CSceneFlow::Get()) flow->EndWaiting();
    return kHandled;
}

// Result 17 starts the notice time-out.
ERouteResult StartNoticeTimer(TRouteInput&, std::int32_t) {
    if (CSceneFlow* flow = CSceneFlow::Get()) flow->StartNoticeTimer();
    return kHandled;
}

// The key board is the server's first answer: the login phase may begin.
ERouteResult MarkAnswered(TRouteInput&, std::int32_t) {
    if (CSceneFlow* flow = CSceneFlow::Get()) flow->MarkAnswered();
    return kHandled;
}

constexpr int kFlowRow = CNetDispatcher::kSceneFlowRow;

// The number in each row selects the notice or result it follows: notice 8 runs EndServerWait,
// result 17 runs StartNoticeTimer. The rows are added from top to bottom during static
// initialisation, as the braces fix the order.
[[maybe_unused]] const bool kFollowUps[] = {
    CNetDispatcher::AddFollowUpRow({kFlowRow, CNetDispatcher::kNoticeRoute, 6, "login wait ended", &EndWaiting}),
    CNetDispatcher::AddFollowUpRow({kFlowRow, CNetDispatcher::kNoticeRoute, 7, "server wait ended", &EndServerWait}),
    CNetDispatcher::AddFollowUpRow({kFlowRow, CNetDispatcher::kNoticeRoute, 8, "server wait ended", &EndServerWait}),
    CNetDispatcher::AddFollowUpRow({kFlowRow, CNetDispatcher::kNoticeRoute, 9, "login wait ended", &EndWaiting}),
    CNetDispatcher::AddFollowUpRow({kFlowRow, CNetDispatcher::kResultRoute, 17, "notice time-out", &StartNoticeTimer}),
    CNetDispatcher::AddFollowUpRow({kFlowRow, CNetDispatcher::kBoardRoute, 0, "server answered", &MarkAnswered}),
};

}  // namespace
