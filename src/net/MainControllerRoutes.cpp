// Route calls of the main controller's own messages: modules 1 and 22,
// module 2 commands 36 and 54, module 3 command 19 and module 36 command 1.
// The fields are read here and handed over typed.

#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNoReceiver = ERouteResult::NoReceiver;
constexpr ERouteResult kNotInBuild = ERouteResult::NotInBuild;
// The module 22 command whose lines go to another handler.
constexpr std::uint8_t kModule22OtherHandler = 7;
// The module 22 command that carries a player id after the text.
constexpr std::uint8_t kModule22WithPlayer = 5;

ERouteResult Module1(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return kNoReceiver;
    return mc->OnModule1(input.command, input.reader.GetMessage(), input.reader.GetPosition()) ? kHandled
                                                                                               : kNotInBuild;
}

ERouteResult Module22(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return kNoReceiver;
    // Command 7's lines have a handler of their own, not built yet.
    if (input.command == kModule22OtherHandler) return kNotInBuild;
    CPacketReader& in = input.reader;
    in.ReadInt32();  // not used
    const std::string sender = in.ReadText();
    std::string text = in.ReadText();
    const std::int32_t playerId = input.command == kModule22WithPlayer ? in.ReadInt32() : 0;
    mc->OnModule22Message(input.command, sender, std::move(text), playerId);
    return kHandled;
}

template <void (CMainController::*Handle)(std::string_view)>
ERouteResult GiveFields(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return kNoReceiver;
    CPacketReader& in = input.reader;
    (mc->*Handle)(in.ReadRaw(static_cast<std::int32_t>(in.Remaining())));
    return kHandled;
}

ERouteResult Module36Cmd1(TRouteInput&) {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return kNoReceiver;
    mc->OnModule36Cmd1();
    return kHandled;
}

constexpr TRouteBinding kBindings[] = {
    {"CMainController.OnModule1", &Module1},
    {"CMainController.OnModule22", &Module22},
    {"CMainController.OnModule2Cmd36", &GiveFields<&CMainController::OnModule2Cmd36>},
    {"CMainController.OnModule2Cmd54", &GiveFields<&CMainController::OnModule2Cmd54>},
    {"CMainController.OnModule3Cmd19", &GiveFields<&CMainController::OnModule3Cmd19>},
    {"CMainController.OnModule36Cmd1", &Module36Cmd1},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
