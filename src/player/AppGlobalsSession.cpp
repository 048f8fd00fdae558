// AppGlobals' session forwarder: the local player's record kept by the
// main controller's login-side message handlers.

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "player/CNetMsgHandlers.h"

CPlayerInfo* AppGlobals::GetSession() {
    CNetMsgHandlers* handlers = GetNetMsgHandlers();
    if (!handlers) {
        CScreenLogger::LogWarning("GetSession: the login-side message handlers are missing");
        return nullptr;
    }
    return handlers->GetRecord(1);
}
