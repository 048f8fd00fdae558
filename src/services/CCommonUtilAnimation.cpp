// The toolkit's position and scale tweens and the sprite frame animations windows start.

#include "services/CCommonUtil.h"

#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

// Finishes what both BeginTween and BeginTween2 start: Begin is given only the end value, so the
// start value has to be written here, after it. The template lets one body serve position and
// scale tweens, which name these fields alike.
template <class Tween>
void AimTween(Tween* tween, engine::GameObject* receiver, std::string_view method, const engine::Vector3& from) {
    // A null tween is passed over, so the two callers hand that null on as their own result.
    if (!tween) return;
    tween->from = from;
    tween->eventReceiver = receiver;
    // The tween gets its own string, because the view may point at text that is gone before the
    // tween ends.
    tween->callWhenFinished = std::string(method);
}

}  // namespace

TweenPosition* CCommonUtil::BeginTween(engine::GameObject* object, engine::GameObject* receiver, std::string_view method,
                                       float duration, const engine::Vector3& from, const engine::Vector3& to) {
    TweenPosition* tween = TweenPosition::Begin(object, duration, to);
    AimTween(tween, receiver, method, from);
    return tween;
}

TweenScale* CCommonUtil::BeginTween2(engine::GameObject* object, engine::GameObject* receiver, std::string_view method,
                                     float duration, const engine::Vector3& from, const engine::Vector3& to) {
    TweenScale* tween = TweenScale::Begin(object, duration, to);
    AimTween(tween, receiver, method, from);
    return tween;
}

// Reports the end through a callback instead of a receiver and method name, and so leaves those
// two fields alone. The group number is stored on the tween as given.
TweenPosition* CCommonUtil::BeginTweenWithMethod(engine::GameObject* object, int group,
                                                 std::function<void(UITweener*)> onFinished, float duration,
                                                 const engine::Vector3& from, const engine::Vector3& to) {
    TweenPosition* tween = TweenPosition::Begin(object, duration, to);
    if (!tween) return nullptr;
    tween->from = from;
    tween->tweenGroup = group;
    tween->onFinished = std::move(onFinished);
    return tween;
}

// Returns null, with nothing added to the object, unless the owner is alive and carries a sprite.
// An animation component already there is reused, so its earlier prefix, rate, scales and callback
// are all replaced.
CSpriteFrameAnim* CCommonUtil::ConfigureSpriteAnim(engine::GameObject* owner, std::string_view prefix, bool rangeMode,
                                                   int framesPerSecond, std::function<void()> onDone, bool restart,
                                                   float scaleX, float scaleY) {
    if (!owner || owner->IsDestroyed() || !owner->GetComponent<UISprite>()) return nullptr;
    CSpriteFrameAnim* anim = GetOrAddComponent<CSpriteFrameAnim>(owner);
    // The old play state has to go before the new prefix and frames are set. Without restart it is
    // kept up to the PlayFromStart call below.
    if (restart) anim->ResetPlayState();
    anim->SetNamePrefix(prefix);
    // A new animation has not started yet: its frames are built here so that it plays at once.
    anim->RebuildFrames();
    anim->SetFramesPerSecond(framesPerSecond);
    anim->SetScaleX(scaleX);
    anim->SetScaleY(scaleY);
    anim->SetOnFinished(std::move(onDone));
    // Playing comes last, so that the frames, rate, scales and callback are all in place when it
    // begins.
    anim->PlayFromStart(rangeMode);
    return anim;
}

CSpriteFrameAnim* CCommonUtil::ConfigureSpriteAnimDefault(engine::GameObject* owner, std::string_view prefix,
                                                          bool rangeMode, int framesPerSecond,
                                                          std::function<void()> onDone, float scaleX, float scaleY) {
    return ConfigureSpriteAnim(owner, prefix, rangeMode, framesPerSecond, std::move(onDone), true, scaleX, scaleY);
}

CSpriteFrameAnim* CCommonUtil::PlaySpriteAnimOn(engine::GameObject* object, int framesPerSecond,
                                                std::function<void()> onDone) {
    return ConfigureSpriteAnim(object, {}, true, framesPerSecond, std::move(onDone), true, 1.0f, 1.0f);
}

CSpriteFrameAnim* CCommonUtil::PlaySpriteAnimWithPrefix(engine::GameObject* object, std::string_view prefix,
                                                        int framesPerSecond, std::function<void()> onDone) {
    return ConfigureSpriteAnim(object, prefix, true, framesPerSecond, std::move(onDone), true, 1.0f, 1.0f);
}

// Sets the rate to 0 and leaves the component in place, so a later ConfigureSpriteAnim call finds
// it again and gives it a new rate. The finish callback is neither called nor cleared here.
void CCommonUtil::StopSpriteAnimAt(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (CSpriteFrameAnim* anim = object->GetComponent<CSpriteFrameAnim>()) anim->SetFramesPerSecond(0);
}
