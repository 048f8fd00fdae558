/*
 * Plays a sprite animation on an effect object and, when it ends, tells the callback and has the
 * spawner destroy the instance.
 */
#include "scenes/CEffectHandle.h"

#include "battle/CBundleEffectSpawner.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CEffectHandle);

void CEffectHandle::Init(std::string framePrefix, bool keepVisible, std::int32_t fps, Callback callback,
                         std::string name) {
    framePrefix_ = std::move(framePrefix);
    keepVisible_ = keepVisible;
    fps_ = fps;
    callback_ = std::move(callback);
    name_ = std::move(name);
    CSpriteFrameAnim* anim = gameObject()->GetComponentInChildren<CSpriteFrameAnim>(true);
    // Without a sprite animation nothing plays, so the callback is not hooked to any end.
    if (!anim) return;
    if (!framePrefix_.empty()) anim->SetNamePrefix(framePrefix_);
    anim->SetFramesPerSecond(fps_);
    // Set before playback starts, so an animation that ends at once is still reported.
    anim->SetOnFinished([self = engine::Ref<CEffectHandle>(this)] {
        if (CEffectHandle* handle = self.get()) handle->Complete();
    });
    anim->PlayAndHold();
}

void CEffectHandle::Complete() {
    // Copied so that both stay valid if the callback calls Init again.
    Callback callback = callback_;
    const std::string name = name_;
    if (!keepVisible_) gameObject()->SetActive(false);
    if (callback) callback(kResultFinished, name);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CBundleEffectSpawner* spawner = hub ? hub->GetBundleEffectSpawner() : nullptr)
        spawner->DestroyInstance(name, gameObject());
}
