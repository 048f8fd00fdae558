/*
 * Shows a player's record in the module 23 window, taken either from the session or from a server
 * answer. IsLocalPlayer tells which way applies; for another player RequestSummary sends the id,
 * and ShowSummary later turns the answer into a record. Both ways hide the calling window's root,
 * set the mode and the subject, and then request the opening.
 */
#include "screens/ranking/CRankingPlayerLink.h"

#include <memory>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "screens/module23/CModule23Window.h"
#include "ui/CWindowBase.h"

namespace {

void HideRoot(CWindowBase* window) {
    if (engine::GameObject* root = window ? window->GetRoot() : nullptr) root->SetActive(false);
}

CModule23Window& Module23Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule23Window* window = hub ? hub->GetModule23Window() : nullptr;
    if (!window) throw engine::NullReferenceError("ranking: no module 23 window");
    return *window;
}

}  // namespace

bool CRankingPlayerLink::IsLocalPlayer(std::int32_t playerId) {
    const CPlayerInfo* session = AppGlobals::GetSession();
    if (!session) throw engine::NullReferenceError("ranking: no local player");
    return session->playerId == playerId;
}

void CRankingPlayerLink::ShowOwnRecord(CWindowBase* window, std::int32_t mode) {
    HideRoot(window);
    CModule23Window& module23 = Module23Window();
    module23.SetViewMode(mode);
    module23.SetSubjectToSession();
    module23.RequestOpen();
}

void CRankingPlayerLink::RequestSummary(std::int32_t playerId) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("ranking: no connection");
    // The braces build a two-character string holding 24 and 9. With parentheses the same
    // arguments would mean 24 copies of character 9.
    std::string message{char(kSummaryModule), char(kSummaryCommand)};
    CPacketCodec::AppendUInt32(message, static_cast<std::uint32_t>(playerId));
    connection->SendPacketDefault(message);
}

bool CRankingPlayerLink::ShowSummary(CWindowBase& window, std::string_view message, const TRankedPlayer& entry,
                                     std::int32_t mode) {
    CPacketReader in(message);
    // The id comes first in the answer, so one for another player returns before a window is
    // hidden or changed. The reads below follow the message's field order and cannot be swapped.
    if (in.ReadInt32() != entry.playerId) return false;
    TPlayerSummary summary;
    summary.playerId = entry.playerId;
    summary.module21Value = entry.rank;
    summary.standing = entry.iconId;
    summary.name = entry.name;
    summary.level = in.ReadByte();
    summary.experience = static_cast<std::int32_t>(in.ReadUInt32());
    summary.caption = in.ReadText();
    HideRoot(&window);
    CModule23Window& module23 = Module23Window();
    module23.SetViewMode(mode);
    auto record = std::make_unique<CPlayerInfo>(0);
    record->FillFromSummary(summary);
    // The record is filled before this move, because the pointer is null afterwards.
    module23.SetSubject(std::move(record));
    module23.RequestOpen();
    return true;
}
