#pragma once
// Tweens its object's local rotation between two sets of Euler angles.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "toolkit/UITweener.h"

class TweenRotation : public UITweener {
    ENGINE_COMPONENT(TweenRotation, UITweener)
public:
    TweenRotation() = default;

    engine::Vector3 from;
    engine::Vector3 to;

    engine::Quaternion rotation() const;
    void set_rotation(const engine::Quaternion& value);

    // Starts a tween on `go` from its current rotation to `rot`.
    static TweenRotation* Begin(engine::GameObject* go, float duration, const engine::Quaternion& rot);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
