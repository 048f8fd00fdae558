/*
 * Puts the component in the hub's animation host slot when it wakes on the hub's own object, and
 * records names passed to Show.
 */
#include "scenes/CAnimationHost.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CAnimationHost);

void CAnimationHost::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::AnimationHost, this);
}

void CAnimationHost::Show(std::string_view name, std::int32_t mode) {
    (void)mode;
    shown_.emplace_back(name);
}
