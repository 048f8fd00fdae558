#pragma once
// Tells its owner, once per press of the primary button, that the pointer
// moved farther than a threshold from where the press began: how the item
// rows tell a drag from a tap.

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CDragThresholdDetector : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDragThresholdDetector, engine::MonoBehaviour)
public:
    CDragThresholdDetector() = default;
    CDragThresholdDetector(const CDragThresholdDetector& other);

    // Three names for one thing: everything back to its start, reading off.
    void Reset();
    void Clear() { Reset(); }
    void Release() { Reset(); }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }
    bool HasFired() const noexcept { return fired_; }
    void SetFired(bool fired) noexcept { fired_ = fired; }
    // Runs the callback once and drops it.
    void Fire();
    // One frame of the press; the engine's update runs it.
    void CheckPointer();
    bool IsPressed() const noexcept { return pressed_; }

    // Set by the owner after Reset. 0 or less never fires.
    float threshold = 0.0f;
    std::function<void()> callback;

protected:
    void Update() override;

private:
    engine::Vector3 pressPoint_;
    bool pressed_ = false;
    bool fired_ = false;
    bool enabled_ = false;
};
