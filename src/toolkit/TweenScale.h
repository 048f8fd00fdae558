#pragma once
// Tweens its object's local scale.

#include "engine/math/Vector3.h"
#include "toolkit/UITweener.h"

class TweenScale : public UITweener {
    ENGINE_COMPONENT(TweenScale, UITweener)
public:
    TweenScale() = default;

    engine::Vector3 from{1.0f, 1.0f, 1.0f};
    engine::Vector3 to{1.0f, 1.0f, 1.0f};

    engine::Vector3 scale() const;
    void set_scale(const engine::Vector3& value);

    // Starts a tween on `go` from its current scale to `scale`.
    static TweenScale* Begin(engine::GameObject* go, float duration, const engine::Vector3& scale);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
