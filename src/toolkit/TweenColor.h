#pragma once
// Tweens the colour of its object's widget (or of its renderer's material).

#include "engine/math/Color.h"
#include "toolkit/UITweener.h"

class TweenColor : public UITweener {
    ENGINE_COMPONENT(TweenColor, UITweener)
public:
    TweenColor() = default;

    engine::Color from = engine::Color::white;
    engine::Color to = engine::Color::white;

    engine::Color color() const;
    void set_color(const engine::Color& value);

    // Starts a tween on `go` from its current colour to `color`.
    static TweenColor* Begin(engine::GameObject* go, float duration, const engine::Color& color);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
