#include "net/CNetDispatcher.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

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
    const std::string& text = CTextManager::GetText(textId);
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ShowMessage(text);
}

CNetDispatcher::ERoute CNetDispatcher::Route(CNetConnection& connection, CPacketReader& reader) {
    const std::string_view message = reader.GetMessage();
    if (message.size() < CPacketReader::kFieldsStart) {
        CPacketReader head(message, 0);
        head.ReadByte();
        head.ReadByte();  // throws the read's out-of-range error
    }
    const auto module = static_cast<std::uint8_t>(message[0]);
    const auto command = static_cast<std::uint8_t>(message[1]);
    const auto [row, call] = CNetRouteTable::Match(module, command);
    if (!row || row->need == ERouteNeed::Ignored) return ERoute::Ignored;
    TRouteInput input{connection, reader, module, command};
    switch (call ? call(input) : ERouteResult::NotInBuild) {
        case ERouteResult::Handled: return ERoute::Handled;
        case ERouteResult::NoReceiver:
            if (row->need == ERouteNeed::Required)
                throw engine::NullReferenceError(fmt::format("{}: no receiver", row->call));
            return ERoute::Handled;
        case ERouteResult::NotInBuild: break;
    }
    if (AppGlobals::IsNetLogOn())
        CScreenLogger::Log(fmt::format("net: no handler for {} command {} in this build", ModuleName(module), command));
    return ERoute::Unrouted;
}
