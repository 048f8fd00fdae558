#include "scenes/CSceneActionRelay.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "scenes/CSceneBuilder.h"
#include "battle/figures/CSceneObjectController.h"

ENGINE_REGISTER(CSceneActionRelay);

namespace {

void AddSceneActionRelay(CManagerHub& hub) {
    if (CSceneActionRelay* relay = CManagerHub::CreateManagerObject<CSceneActionRelay>())
        hub.SetSlot(CManagerHub::ESlot::SceneActionRelay, relay);
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kSceneActionRelayRow, "scene action relay", &AddSceneActionRelay}),
};

}  // namespace

CSceneObjectController& CSceneActionRelay::ControllerOf(engine::GameObject* obj) {
    if (!obj || obj->IsDestroyed()) throw engine::NullReferenceError("scene action relay: no object");
    CSceneObjectController* controller = obj->GetComponent<CSceneObjectController>();
    if (!controller) throw engine::NullReferenceError("scene action relay: the object has no scene-object controller");
    return *controller;
}

void CSceneActionRelay::RunPairAction(engine::GameObject* obj, engine::GameObject* other, std::string_view nameA,
                                      std::string_view nameB, engine::Object* extra, std::int32_t value) {
    CSceneObjectController& controller = ControllerOf(obj);
    (void)controller;
    (void)other;
    (void)extra;
    (void)value;
    // joins: CSceneObjectController
    CScreenLogger::LogWarning(
        fmt::format("scene action relay: clip playback of \"{}\"/\"{}\" is not in this build", nameA, nameB));
}

void CSceneActionRelay::ApplyActionType4(engine::GameObject* obj) { ControllerOf(obj).ApplyAction(obj, 4); }

void CSceneActionRelay::ApplyActionType9(engine::GameObject* obj) { ControllerOf(obj).ApplyAction(obj, 9); }

void CSceneActionRelay::PlaceAt(std::string_view key, engine::GameObject* where) {
    if (!AppGlobals::GetHub()) return;
    CSceneBuilder* builder = CManagerHub::GetTableB();
    if (!builder) throw engine::NullReferenceError("scene action relay: no effect group table");
    if (!where || where->IsDestroyed()) throw engine::NullReferenceError("scene action relay: no object to place at");
    builder->PlaceNamedObjectAt(key, where->transform()->localPosition());
}

void CSceneActionRelay::PlayAction(engine::GameObject* actor, engine::GameObject* target, std::string_view effectName,
                                   std::string_view secondName, const ResultsMap* results, std::int32_t speedMode,
                                   bool wait) {
    CSceneObjectController& controller = ControllerOf(actor);
    (void)controller;
    (void)target;
    (void)secondName;
    (void)results;
    (void)speedMode;
    (void)wait;
    // joins: CSceneObjectController
    CScreenLogger::LogWarning(
        fmt::format("scene action relay: clip playback of \"{}\" is not in this build", effectName));
}
