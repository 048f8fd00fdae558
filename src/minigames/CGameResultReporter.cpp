#include "minigames/CGameResultReporter.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CGameResultReporter);

void CGameResultReporter::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::GameResultReporter, this);
}

void CGameResultReporter::Report(std::string_view movieName, std::int32_t eventId, std::string_view musicName,
                                 bool flag, std::int32_t value, const engine::Vector2& first,
                                 const engine::Vector2& second) {
    reports_.push_back({std::string(movieName), eventId, std::string(musicName), flag, value, first, second});
}
