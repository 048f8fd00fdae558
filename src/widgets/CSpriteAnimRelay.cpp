/*
 * Plays one sprite animation on its own object and reports the end once. Start secures the sprite,
 * Play stores the callback and starts the animation, and OnAnimFinished hides, notifies and
 * releases, in that order.
 */
#include "widgets/CSpriteAnimRelay.h"

#include "battle/CKeyInputPanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CSpriteAnimRelay, ENGINE_METHOD(OnAnimFinished));

namespace {
// The animation plays its frame range once (range mode 1), unscaled.
constexpr bool kRelayRangeMode = true;
}  // namespace

void CSpriteAnimRelay::Start() {
    UISprite* sprite = GetComponent<UISprite>();
    if (!sprite) sprite = gameObject()->AddComponent<UISprite>();
    sprite_ = engine::Ref<UISprite>(sprite);
}

void CSpriteAnimRelay::Play(std::string_view prefix, bool keepVisible, int framesPerSecond, TCallback callback,
                            std::string_view argument) {
    keepVisible_ = keepVisible;
    // Start fills sprite_, so a Play that comes before it starts no animation and its callback is
    // not called.
    if (!sprite_) return;
    callback_ = std::move(callback);
    // Copied into a string, so the caller's text need not outlive this call.
    callbackArg_ = argument;
    CCommonUtil::ConfigureSpriteAnim(gameObject(), prefix, kRelayRangeMode, framesPerSecond,
                                     [self = engine::Ref<CSpriteAnimRelay>(this)] {
                                         // The handle is tested because the component may be gone
                                         // when the animation ends.
                                         if (self) self->OnAnimFinished();
                                     },
                                     false, 1.0f, 1.0f);
}

void CSpriteAnimRelay::OnAnimFinished() {
    if (!keepVisible_) gameObject()->SetActive(false);
    // Runs before the release below, while the object still exists for the callback to use.
    if (callback_) callback_(0, callbackArg_);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CKeyInputPanel* panel = hub ? hub->GetKeyInputPanel() : nullptr)
        panel->ReleaseEffect(callbackArg_, gameObject());
}
