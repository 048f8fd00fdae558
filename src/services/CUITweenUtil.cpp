/*
 * Starts an alpha tween, then fills in its start value and finished callback, since Begin takes
 * only the end value.
 */
#include "services/CUITweenUtil.h"

#include <utility>

#include "toolkit/TweenAlpha.h"

TweenAlpha* CUITweenUtil::BeginAlphaTween(engine::GameObject* object, std::function<void(UITweener*)> onFinished,
                                          float duration, float from, float to) {
    TweenAlpha* tween = TweenAlpha::Begin(object, duration, to);
    if (!tween) return nullptr;
    tween->from = from;
    tween->onFinished = std::move(onFinished);
    return tween;
}
