#include "minigames/CEffectSpot.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "events/TEventContent.h"

ENGINE_REGISTER(CEffectSpot);

void CEffectSpot::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::EffectSpot, this);
}

void CEffectSpot::PlayEffect(const TEventContent& record) { events_.push_back(record.Id); }

void CEffectSpot::PlayByName(std::string_view name) { played_.emplace_back(name); }

void CEffectSpot::RemoveByName(std::string_view name) { removed_.emplace_back(name); }
