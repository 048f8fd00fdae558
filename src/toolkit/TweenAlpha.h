#pragma once
// Tweens the alpha of its object's panel, else of its widget.

#include "toolkit/UITweener.h"

class TweenAlpha : public UITweener {
    ENGINE_COMPONENT(TweenAlpha, UITweener)
public:
    TweenAlpha() = default;

    float from = 1.0f;
    float to = 1.0f;

    float alpha() const;
    void set_alpha(float value);

    // Starts a tween on `go` from its current alpha to `alpha`.
    static TweenAlpha* Begin(engine::GameObject* go, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
