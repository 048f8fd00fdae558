/*
 * Forwards battle playback's requests, either to the controller on the acting object or, for
 * placement, to the hub's effect group table. Every request to a controller goes through
 * ControllerOf, which throws before anything is handed on, so a caller must be ready for
 * NullReferenceError. No state is kept between calls, so they need no particular order.
 */
#include "scenes/CSceneActionRelay.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "scenes/CSceneBuilder.h"

ENGINE_REGISTER(CSceneActionRelay);

namespace {

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddSlotRow<CSceneActionRelay, CManagerHub::ESlot::SceneActionRelay>(
        CManagerHub::kSceneActionRelayRow, "scene action relay"),
};

}  // namespace

CSceneObjectController& CSceneActionRelay::ControllerOf(engine::GameObject* obj) {
    // A destroyed object can still be a non-null pointer, so both are tested before GetComponent.
    if (!obj || obj->IsDestroyed()) throw engine::NullReferenceError("scene action relay: no object");
    CSceneObjectController* controller = obj->GetComponent<CSceneObjectController>();
    if (!controller) throw engine::NullReferenceError("scene action relay: the object has no scene-object controller");
    return *controller;
}

void CSceneActionRelay::RunPairAction(engine::GameObject* obj, engine::GameObject* other, std::string_view nameA,
                                      std::string_view nameB, const ResultsMap* extra, std::int32_t value) {
    ControllerOf(obj).PerformClip(obj, other, nameA, nameB, extra, value);
}

void CSceneActionRelay::ApplyActionType4(engine::GameObject* obj) { ControllerOf(obj).ApplyAction(obj, 4); }

void CSceneActionRelay::ApplyActionType9(engine::GameObject* obj) { ControllerOf(obj).ApplyAction(obj, 9); }

void CSceneActionRelay::PlaceAt(std::string_view key, engine::GameObject* where) {
    // Without a hub the call ends silently, even for a null `where`; with one, a missing table or
    // object throws.
    if (!AppGlobals::GetHub()) return;
    CSceneBuilder* builder = CManagerHub::GetTableB();
    if (!builder) throw engine::NullReferenceError("scene action relay: no effect group table");
    if (!where || where->IsDestroyed()) throw engine::NullReferenceError("scene action relay: no object to place at");
    builder->PlaceNamedObjectAt(key, where->transform()->localPosition());
}

void CSceneActionRelay::PlayAction(engine::GameObject* actor, engine::GameObject* target, std::string_view effectName,
                                   std::string_view secondName, const ResultsMap* results, std::int32_t speedMode,
                                   bool wait) {
    (void)wait;
    // Only the actor is checked here; the target goes on as given, null included.
    ControllerOf(actor).PerformClip(actor, target, effectName, secondName, results, speedMode);
}
