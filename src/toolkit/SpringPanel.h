#pragma once
// Moves a panel toward a target position with a spring, moving its clip
// range the other way so that the content slides; disables itself and runs
// its finished callback on arrival. Time is the engine clock.

#include <functional>

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class SpringPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(SpringPanel, engine::MonoBehaviour)
public:
    SpringPanel() = default;

    engine::Vector3 target;
    float strength = 10.0f;
    std::function<void()> onFinished;

    // The object's spring (added when missing) aimed at `pos`, enabled, with
    // no finished callback.
    static SpringPanel* Begin(engine::GameObject* go, const engine::Vector3& pos, float strength);

protected:
    void Update() override;
};
