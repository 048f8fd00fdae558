#include "net/CNetDispatcher.h"

#include <fmt/format.h>

#include <array>
#include <bitset>
#include <string_view>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "engine/objects/ResetRegistry.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

constexpr std::array<std::int32_t, 15> kNoticeTexts{0,      100201, 100202, 100203, 100204, 100205, 100216, 100217,
                                                    100218, 100219, 100246, 100247, 100248, 100249, 100205};

// The kinds (module << 8 | command) whose drop was named: the first of a
// kind says so, later ones show only their receipt line.
std::bitset<0x10000>& DropsNamed() {
    static std::bitset<0x10000> named;
    return named;
}

}  // namespace

ENGINE_RESET_HOOK("dropped message kinds", [] { DropsNamed().reset(); })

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

namespace {

[[gnu::cold, gnu::noinline]] void ThrowShortMessage(std::string_view message) {
    CPacketReader head(message, 0);
    head.ReadByte();
    head.ReadByte();  // throws the read's out-of-range error
}

// What a call that did not handle its message comes to: the error of an
// absent required receiver, or the log line of a handler not in this build.
[[gnu::cold, gnu::noinline]] CNetDispatcher::ERoute NotHandled(const TNetRoute& row, ERouteResult result,
                                                               std::uint8_t module, std::uint8_t command) {
    if (result == ERouteResult::NoReceiver) {
        if (row.need == ERouteNeed::Required) throw engine::NullReferenceError(fmt::format("{}: no receiver", row.call));
        return CNetDispatcher::ERoute::Handled;
    }
    if (AppGlobals::IsNetLogOn())
        CScreenLogger::Log(fmt::format("net: no handler for {} command {} in this build",
                                       CNetDispatcher::ModuleName(module), command));
    return CNetDispatcher::ERoute::Unrouted;
}

// A message no row takes: with the network log on, the first of its kind is
// named as dropped, so that its receipt line does not read as handled.
[[gnu::cold, gnu::noinline]] CNetDispatcher::ERoute Unknown(std::uint8_t module, std::uint8_t command) {
    const std::size_t kind = std::size_t{module} << 8 | command;
    if (!AppGlobals::IsNetLogOn() || DropsNamed().test(kind)) return CNetDispatcher::ERoute::Ignored;
    DropsNamed().set(kind);
    CScreenLogger::Log(fmt::format("net: {} command {} dropped: the client takes no message of this kind "
                                   "(only the first is named)",
                                   CNetDispatcher::ModuleName(module), command));
    return CNetDispatcher::ERoute::Ignored;
}

}  // namespace

CNetDispatcher::ERoute CNetDispatcher::Route(CNetConnection& connection, CPacketReader& reader) {
    const std::string_view message = reader.GetMessage();
    if (message.size() < CPacketReader::kFieldsStart) [[unlikely]] ThrowShortMessage(message);
    const auto module = static_cast<std::uint8_t>(message[0]);
    const auto command = static_cast<std::uint8_t>(message[1]);
    const auto [row, call] = CNetRouteTable::Match(module, command);
    if (!row) [[unlikely]] return Unknown(module, command);
    if (row->need == ERouteNeed::Ignored) return ERoute::Ignored;
    if (!call) return NotHandled(*row, ERouteResult::NotInBuild, module, command);
    TRouteInput input{connection, reader, module, command};
    const ERouteResult result = call(input);
    if (result == ERouteResult::Handled) [[likely]] return ERoute::Handled;
    return NotHandled(*row, result, module, command);
}
