#include "screens/module40/CModule40Panel.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "features/module40/CModule40Controller.h"

ENGINE_REGISTER(CModule40Panel);

void CModule40Panel::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module40Panel, this);
}

void CModule40Panel::RefreshTime() {
    CModule40Controller* controller = CModule40Controller::Find();
    if (!controller) return;
    const std::int32_t seconds = openSlot_ == 2 ? controller->GetSlot2Countdown() : controller->GetSlotCountdown();
    shownMinutes_ = seconds / 60;
}

void CModule40Panel::Open(std::int32_t slot, std::int32_t seconds) {
    openSlot_ = slot;
    shownMinutes_ = seconds / 60;
}
