/*
 * Forwards a result code to the event manager as a token, with both Report overloads ending in the
 * same call. Awake puts the component in the hub's slot.
 */
#include "minigames/CGameResultReporter.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"

ENGINE_REGISTER(CGameResultReporter);

void CGameResultReporter::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::GameResultReporter, this);
}

bool CGameResultReporter::Report(std::int32_t code) {
    CEventManager* manager = AppGlobals::GetUIManager();
    // Without a manager the short circuit returns false before a token is made, so callers see the
    // same answer as for a refused event.
    return manager && manager->ReportEventToken(CEventToken::Make(code));
}

bool CGameResultReporter::Report(std::string_view /*movieName*/, std::int32_t eventId, std::string_view /*musicName*/,
                                 bool /*flag*/, std::int32_t /*value*/, const engine::Vector2& /*first*/,
                                 const engine::Vector2& /*second*/) {
    return Report(eventId);
}
