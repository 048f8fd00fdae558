// AppGlobals' session forwarder: the local player's record kept by the
// main controller's login-side message handlers.

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "services/CGameFormula.h"

CPlayerInfo* AppGlobals::GetSession() {
    CNetMsgHandlers* handlers = GetNetMsgHandlers();
    if (!handlers) {
        CScreenLogger::LogWarning("GetSession: the login-side message handlers are missing");
        return nullptr;
    }
    return handlers->GetRecord(1);
}

namespace {

// The caption of value type 6 is the local player's name.
std::string LocalPlayerName() {
    CNetMsgHandlers* handlers = AppGlobals::GetNetMsgHandlers();
    const CPlayerInfo* player = handlers ? handlers->GetRecord(1) : nullptr;
    return player ? player->GetName() : std::string();
}

[[maybe_unused]] const bool kNameSource = CGameFormula::SetLocalNameSource(&LocalPlayerName);

}  // namespace
