#include "minigames/CMiniGamePanel.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CMiniGamePanel);

void CMiniGamePanel::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::MiniGamePanel, this);
}

void CMiniGamePanel::OpenGame(std::int32_t number) { requested_.push_back(number); }
