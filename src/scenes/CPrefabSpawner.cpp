/*
 * Records spawn requests in call order without acting on them, and registers itself with the hub
 * on waking.
 */
#include "scenes/CPrefabSpawner.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CPrefabSpawner);

void CPrefabSpawner::Awake() {
    // A spawner on another object leaves the hub's slot untouched.
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::PrefabSpawner, this);
}

void CPrefabSpawner::SpawnByRow(std::int32_t rowId, std::string_view name, bool flag, std::int32_t mode,
                                const engine::Vector2& position) {
    spawns_.push_back({rowId, std::string(name), flag, mode, position});
}
