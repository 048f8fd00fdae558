#pragma once
// The guide controller. Only its allow list so far: the objects that the UI
// camera's input gate lets presses through to while a guide runs.
// joins: CGuideController

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CGuideController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CGuideController, engine::MonoBehaviour)
public:
    // Adds the object when it is not listed yet; nothing for none.
    void AllowObject(engine::GameObject* object);
    bool IsAllowed(const engine::GameObject* object) const;

private:
    std::vector<engine::Ref<engine::GameObject>> allowed_;
};
