#pragma once
// Sits on a spawned effect object that plays one frame animation of its
// sprite and then goes away: at the end it hides the object (unless kept
// visible), tells its caller and hands the object back to the key-input
// panel, which destroys it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class UISprite;

class CSpriteAnimRelay : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSpriteAnimRelay, engine::MonoBehaviour)
public:
    using TCallback = std::function<void(std::int32_t code, std::string_view text)>;

    // The frames of `prefix` once at `framesPerSecond`; `callback` gets 0 and
    // `argument` at the end. Only `keepVisible` is kept while there is no sprite.
    void Play(std::string_view prefix, bool keepVisible, int framesPerSecond, TCallback callback,
              std::string_view argument);
    void OnAnimFinished();

    UISprite* GetSprite() const noexcept { return sprite_.get(); }
    bool GetKeepVisible() const noexcept { return keepVisible_; }
    const std::string& GetCallbackArg() const noexcept { return callbackArg_; }

protected:
    // Takes the object's sprite, adding one when it has none.
    void Start() override;

private:
    TCallback callback_;
    std::string callbackArg_;
    engine::Ref<UISprite> sprite_;
    bool keepVisible_ = false;
};
