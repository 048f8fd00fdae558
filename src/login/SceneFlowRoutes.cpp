// Route calls of the module 2 login-phase replies, handled by the scene flow.

#include "login/CSceneFlow.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNoReceiver = ERouteResult::NoReceiver;

template <void (CSceneFlow::*Handle)()>
ERouteResult Plain(TRouteInput&) {
    CSceneFlow* flow = CSceneFlow::Get();
    if (!flow) return kNoReceiver;
    (flow->*Handle)();
    return kHandled;
}

template <void (CSceneFlow::*Handle)(CPacketReader&)>
ERouteResult Read(TRouteInput& input) {
    CSceneFlow* flow = CSceneFlow::Get();
    if (!flow) return kNoReceiver;
    (flow->*Handle)(input.reader);
    return kHandled;
}

ERouteResult Command42To44(TRouteInput& input) {
    CSceneFlow* flow = CSceneFlow::Get();
    if (!flow) return kNoReceiver;
    if (input.command == 42) flow->OnCommand42();
    else if (input.command == 43) flow->OnCommand43();
    else flow->OnCommand44();
    return kHandled;
}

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

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
