/*
 * Appends the id of each event record it is given, so arrival order and duplicates are kept and
 * the record itself is not stored.
 */
#include "screens/notices/CEventNoticeSlots.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "events/TEventContent.h"

ENGINE_REGISTER(CEventNoticeSlots);

void CEventNoticeSlots::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::EventNoticeSlots, this);
}

void CEventNoticeSlots::AddNotice(const TEventContent& record) { events_.push_back(record.Id); }
