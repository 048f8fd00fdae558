#include "services/CTweenHelper.h"

#include "toolkit/TweenAlpha.h"

TweenAlpha* CTweenHelper::FadeIn(engine::GameObject* object, float duration) { return Fade(object, duration, 0.0f, 1.0f); }

TweenAlpha* CTweenHelper::FadeOut(engine::GameObject* object, float duration) {
    return Fade(object, duration, 1.0f, 0.0f);
}

TweenAlpha* CTweenHelper::Fade(engine::GameObject* object, float duration, float from, float to) {
    TweenAlpha* tween = TweenAlpha::Begin(object, duration, to);
    if (tween) tween->from = from;
    return tween;
}
