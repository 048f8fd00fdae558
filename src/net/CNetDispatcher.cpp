#include "net/CNetDispatcher.h"

#include <fmt/format.h>

#include <array>

#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "net/CNetBoard.h"
#include "net/CNetConnection.h"
#include "net/CNetMsgHandlers.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "services/CCodePageConverter.h"

namespace {

using ERoute = CNetDispatcher::ERoute;

CNetMsgHandlers& RequireHandlers() {
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    if (!handlers) throw engine::NullReferenceError("no network message handlers");
    return *handlers;
}

CPlayerInfo& RequireSession() { return RequireHandlers().GetLocalSession(); }

constexpr std::array<std::int32_t, 15> kNoticeTexts{0,      100201, 100202, 100203, 100204, 100205, 100216, 100217,
                                                    100218, 100219, 100246, 100247, 100248, 100249, 100205};

}  // namespace

std::string CNetDispatcher::ModuleName(std::uint8_t module) {
    switch (module) {
        case 1: return "System";
        case 2: return "Login";
        case 3: return "Character";
        case 4: return "Notice";
        case 5: return "Result";
        case 10: return "Battle";
        case 16: return "Inventory";
        case 36: return "Heartbeat";
        default: return fmt::format("Module{}", module);
    }
}

std::int32_t CNetDispatcher::NoticeTextId(std::uint8_t code) {
    return code < kNoticeTexts.size() ? kNoticeTexts[code] : 0;
}

void CNetDispatcher::ShowServerText(std::int32_t textId) {
    // The main controller's notice display joins here with the login flow and
    // the tips; until then the text goes to the on-screen log.
    CScreenLogger::Log(CNetMsgHandlers::GetText(textId));
}

CNetDispatcher::ERoute CNetDispatcher::Route(CNetConnection& connection, std::string_view message,
                                             std::int32_t& position) {
    const std::uint8_t module = CPacketCodec::CharToByte(message[0]);
    const std::uint8_t command = CPacketCodec::CharToByte(message[1]);
    ERoute route = ERoute::Unrouted;
    switch (module) {
        case 2: route = RouteModule2(connection, command, message, position); break;
        case 3: route = RouteModule3(command, message, position); break;
        case 4: route = RouteModule4(command, message, position); break;
        case 5: route = RouteModule5(message, position); break;
        case 8: case 9: case 11: case 13: case 38: case 44: case 47: route = ERoute::Ignored; break;
        case 35:
            if (command == 2) {
                CPlayerInfo& session = RequireSession();
                session.SetModule35Value(0);
                session.SetGrade(0);
                // The module 35 view's handler follows here when the hub holds one.
                route = ERoute::Handled;
            } else {
                route = ERoute::Ignored;
            }
            break;
        case 36:
            if (command == 2) {
                connection.OnHeartbeatAnswer();
                route = ERoute::Handled;
            } else if (command != 1) {
                route = ERoute::Ignored;
            }
            break;
        case 46: route = RouteModule46(message, position); break;
        default:
            // Modules above 49 other than 199 are not part of the protocol.
            if (module == 0 || (module > 49 && module != 199)) route = ERoute::Ignored;
            break;
    }
    if (route == ERoute::Unrouted && AppGlobals::IsNetLogOn())
        CScreenLogger::Log(fmt::format("net: no handler for {} command {} in this build", ModuleName(module), command));
    return route;
}

CNetDispatcher::ERoute CNetDispatcher::RouteModule2(CNetConnection& connection, std::uint8_t command,
                                                    std::string_view message, std::int32_t& position) {
    switch (command) {
        case 9: {
            RequireHandlers().OnPlayerInfo(message);
            if (CMainController* mc = AppGlobals::GetMainController())
                if (CIdleMonitor* monitor = mc->GetIdleMonitor()) monitor->MarkActivity(false);
            return ERoute::Handled;
        }
        case 37: RequireHandlers().OnRename(message); return ERoute::Handled;
        case 49: return ERoute::Ignored;
        case 52: {
            // The server text ahead of the board goes to the main controller's
            // server-text step once it has one; the board is read either way.
            std::int32_t n = CPacketCodec::ReadByte(message, position);
            CPacketCodec::ReadRaw(message, position, n);
            CNetBoard* board = connection.GetBoard();
            if (!board) throw engine::NullReferenceError("no key board");
            board->ReadKeyBoard(message, position);
            return ERoute::Handled;
        }
        default: return ERoute::Unrouted;
    }
}

CNetDispatcher::ERoute CNetDispatcher::RouteModule3(std::uint8_t command, std::string_view message,
                                                    std::int32_t& position) {
    switch (command) {
        case 29:
            if (CNetMsgHandlers* h = CNetMsgHandlers::Find()) h->OnAmounts(message);
            return ERoute::Handled;
        case 30:
            if (CNetMsgHandlers* h = CNetMsgHandlers::Find()) h->OnFlagByteC(message);
            return ERoute::Handled;
        case 84: case 98: return ERoute::Ignored;
        case 86: {
            std::uint8_t kind = CPacketCodec::ReadByte(message, position);
            std::uint16_t target = CPacketCodec::ReadUInt16(message, position);
            std::uint32_t value = CPacketCodec::ReadUInt32(message, position);
            bool effect = CPacketCodec::ReadBool(message, position);
            RequireHandlers().OnNumberedUpdate(target, kind, value, effect);
            return ERoute::Handled;
        }
        case 96: RequireHandlers().OnLevelUp(message); return ERoute::Handled;
        case 106: RequireHandlers().OnListIdAdded(message); return ERoute::Handled;
        case 107: RequireHandlers().OnListIdsCleared(); return ERoute::Handled;
        case 108: RequireHandlers().OnPositionA(message); return ERoute::Handled;
        case 110: RequireHandlers().OnPositionB(message); return ERoute::Handled;
        case 111: RequireHandlers().OnProgressPoint(message); return ERoute::Handled;
        case 112: RequireHandlers().ReadLevelLimits(message, position); return ERoute::Handled;
        case 19: case 26: case 27: case 60: case 61: case 63: case 65: case 66: case 69: case 91: case 92:
        case 100: case 102: case 103: case 104: case 105: case 109:
            return ERoute::Unrouted;
        default: return ERoute::Ignored;
    }
}

CNetDispatcher::ERoute CNetDispatcher::RouteModule4(std::uint8_t command, std::string_view message,
                                                    std::int32_t& position) {
    if (command != 2) return ERoute::Ignored;
    std::uint8_t code = CPacketCodec::ReadByte(message, position);
    std::int32_t textId = NoticeTextId(code);
    if (textId == 0) return ERoute::Handled;
    ShowServerText(textId);
    if (code == 7) RequireSession().SetNoticeFlag(1);
    // The extra actions of codes 6 to 14 (login-flow waits, the module 43
    // window) join with their receivers.
    return ERoute::Handled;
}

CNetDispatcher::ERoute CNetDispatcher::RouteModule5(std::string_view message, std::int32_t& position) {
    position = 1;
    std::int32_t code = CPacketCodec::ReadInt32(message, position);
    switch (code) {
        case 2: ShowServerText(100141); return ERoute::Handled;
        case 3: ShowServerText(100142); return ERoute::Handled;
        case 6:
            if (CPacketCodec::ReadByte(message, position) == 0)
                ShowServerText(CPacketCodec::ReadInt32(message, position));
            return ERoute::Handled;
        case 13: ShowServerText(100143); return ERoute::Handled;
        case 14: ShowServerText(100210); return ERoute::Handled;
        case 15: ShowServerText(100214); return ERoute::Handled;
        case 16: RequireSession().SetBattleFlag(1); return ERoute::Handled;
        case 17: ShowServerText(500034); return ERoute::Handled;
        case 18: ShowServerText(2300002); return ERoute::Handled;
        case 19: {
            CPacketCodec::ReadByte(message, position);
            std::int32_t n = CPacketCodec::ReadInt32(message, position);
            std::string url = CCodePageConverter::DecodeBytes(CPacketCodec::ReadBytes(message, position, n));
            if (CMainController* mc = AppGlobals::GetMainController()) mc->OpenURLLater(std::move(url));
            return ERoute::Handled;
        }
        case 20: case 22: return ERoute::Unrouted;
        default: return ERoute::Ignored;
    }
}

CNetDispatcher::ERoute CNetDispatcher::RouteModule46(std::string_view message, std::int32_t& position) {
    position = 1;
    CPacketCodec::ReadByte(message, position);
    CPacketCodec::ReadByte(message, position);
    CPacketCodec::ReadByte(message, position);
    // The three switches go to the hub's module 19 window, progress
    // controller and module 46 panel as they are built.
    return ERoute::Unrouted;
}
