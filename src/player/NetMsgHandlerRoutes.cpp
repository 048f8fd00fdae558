// Route calls of the local player's own values: the message handler
// component of the main controller's object receives them; and the local
// record's part of the dispatcher's server notices and results.

#include <fmt/format.h>

#include <string_view>

#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "player/CNetMsgHandlers.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"

namespace {

constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNoReceiver = ERouteResult::NoReceiver;

// The handler method is a template argument, so each method gets a plain function of its own that
// fits the binding table. The component is looked up at each message, and the method receives the
// whole message to read by itself.
template <void (CNetMsgHandlers::*Handle)(std::string_view)>
ERouteResult GiveMessage(TRouteInput& input) {
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    if (!handlers) return kNoReceiver;
    (handlers->*Handle)(input.reader.GetMessage());
    return kHandled;
}

ERouteResult PlayerInfo(TRouteInput& input) {
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    if (!handlers) return kNoReceiver;
    handlers->OnPlayerInfo(input.reader.GetMessage());
    if (AppGlobals::IsNetLogOn()) {
        // Read after OnPlayerInfo, so the log line shows the record as it stands once the message
        // has been applied.
        const CPlayerInfo& player = handlers->GetLocalSession();
        CScreenLogger::Log(fmt::format("player: {} (id {}), level {}", player.GetName(), player.playerId,
                                       static_cast<int>(player.GetLevel())));
    }
    // Reached only when a handler took the message; without one the monitor is not told.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CIdleMonitor* monitor = mc->GetIdleMonitor()) monitor->MarkActivity(false);
    return kHandled;
}

// The fields are read here, so the handler gets plain values. The message has kind before target,
// while OnNumberedUpdate takes target first; keep the reads in this order.
ERouteResult NumberedUpdate(TRouteInput& input) {
    CPacketReader& in = input.reader;
    const std::uint8_t kind = in.ReadByte();
    const std::uint16_t target = in.ReadUInt16();
    const std::uint32_t value = in.ReadUInt32();
    const bool effect = in.ReadBool();
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    if (!handlers) return kNoReceiver;
    handlers->OnNumberedUpdate(target, kind, value, effect);
    return kHandled;
}

ERouteResult ListIdsCleared(TRouteInput&) {
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    if (!handlers) return kNoReceiver;
    handlers->OnListIdsCleared();
    return kHandled;
}

// Passes the reader itself instead of the message text, so ReadLevelLimits goes on from the
// reader's current position.
ERouteResult LevelLimits(TRouteInput& input) {
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    if (!handlers) return kNoReceiver;
    handlers->ReadLevelLimits(input.reader);
    return kHandled;
}

// Methods that take only the message text go through GiveMessage; the others have a function of
// their own above.
constexpr TRouteBinding kBindings[] = {
    {"CNetMsgHandlers.OnPlayerInfo+CIdleMonitor.MarkActivity", &PlayerInfo},
    {"CNetMsgHandlers.OnRename", &GiveMessage<&CNetMsgHandlers::OnRename>},
    {"CNetMsgHandlers.OnAmounts", &GiveMessage<&CNetMsgHandlers::OnAmounts>},
    {"CNetMsgHandlers.OnFlagByteC", &GiveMessage<&CNetMsgHandlers::OnFlagByteC>},
    {"CNetMsgHandlers.OnNumberedUpdate", &NumberedUpdate},
    {"CNetMsgHandlers.OnLevelUp", &GiveMessage<&CNetMsgHandlers::OnLevelUp>},
    {"CNetMsgHandlers.OnListIdAdded", &GiveMessage<&CNetMsgHandlers::OnListIdAdded>},
    {"CNetMsgHandlers.OnListIdsCleared", &ListIdsCleared},
    {"CNetMsgHandlers.OnPositionA", &GiveMessage<&CNetMsgHandlers::OnPositionA>},
    {"CNetMsgHandlers.OnPositionB", &GiveMessage<&CNetMsgHandlers::OnPositionB>},
    {"CNetMsgHandlers.OnProgressPoint", &GiveMessage<&CNetMsgHandlers::OnProgressPoint>},
    {"CNetMsgHandlers.ReadLevelLimits", &LevelLimits},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

// For the follow-ups below, whose handlers use the record directly. A missing component raises an
// exception here, where the route functions above return NoReceiver, so the returned reference
// needs no null check.
CPlayerInfo& RequireSession() {
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    if (!handlers) throw engine::NullReferenceError("no network message handlers");
    return handlers->GetLocalSession();
}

ERouteResult SetNoticeFlag(TRouteInput&, std::int32_t) {
    RequireSession().SetNoticeFlag(1);
    return kHandled;
}

ERouteResult SetBattlePending(TRouteInput&, std::int32_t) {
    RequireSession().SetBattleFlag(1);
    return kHandled;
}

constexpr int kRecordRow = CNetDispatcher::kPlayerRecordRow;

// Static initialisation adds both rows: number 7 on the notice route sets the notice flag, and
// number 16 on the result route sets the battle flag. Both share the player record's row constant.
[[maybe_unused]] const bool kFollowUps[] = {
    CNetDispatcher::AddFollowUpRow({kRecordRow, CNetDispatcher::kNoticeRoute, 7, "notice flag", &SetNoticeFlag}),
    CNetDispatcher::AddFollowUpRow({kRecordRow, CNetDispatcher::kResultRoute, 16, "pending battle", &SetBattlePending}),
};

}  // namespace
