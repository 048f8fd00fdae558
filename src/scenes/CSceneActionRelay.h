#pragma once
// The hub's relay through which battle playback asks scene objects to run
// actions: each operation finds the scene-object controller on the given
// object and hands the request on. It keeps no state. A missing object or
// one without a controller raises a null-reference failure for the caller's
// own handler to log; nothing is handed on then.

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CSceneObjectController;
struct TTargetResult;
namespace engine {
class GameObject;
}

class CSceneActionRelay : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSceneActionRelay, engine::MonoBehaviour)
public:
    // The results of one action by view slot index, as the battle keeps them.
    using ResultsMap = std::map<std::int32_t, TTargetResult>;

    // The controller's pair operation (two objects, two names, an extra
    // object and a value) on obj's controller.
    void RunPairAction(engine::GameObject* obj, engine::GameObject* other, std::string_view nameA,
                       std::string_view nameB, engine::Object* extra, std::int32_t value);
    void ApplyActionType4(engine::GameObject* obj);
    void ApplyActionType9(engine::GameObject* obj);
    // Places the effect group of that key at the local position of `where`
    // (only while the hub exists).
    void PlaceAt(std::string_view key, engine::GameObject* where);
    // Starts the actor's named action toward the target with the battle's
    // results (or none) and speed mode; the second name is not used.
    void PlayAction(engine::GameObject* actor, engine::GameObject* target, std::string_view effectName,
                    std::string_view secondName, const ResultsMap* results, std::int32_t speedMode, bool wait);

    // The controller on obj; NullReferenceError for none.
    static CSceneObjectController& ControllerOf(engine::GameObject* obj);
};
