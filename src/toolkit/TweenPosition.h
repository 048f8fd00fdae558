#pragma once
// Tweens its object's local position.

#include "engine/math/Vector3.h"
#include "toolkit/UITweener.h"

class TweenPosition : public UITweener {
    ENGINE_COMPONENT(TweenPosition, UITweener)
public:
    TweenPosition() = default;

    engine::Vector3 from;
    engine::Vector3 to;

    engine::Vector3 position() const;
    void set_position(const engine::Vector3& value);

    // Starts a tween on `go` from its current position to `pos`.
    static TweenPosition* Begin(engine::GameObject* go, float duration, const engine::Vector3& pos);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
