#pragma once
// Plays a placed effect's sprite frame animation once and, when it
// completes, hides the effect (unless it stays visible), tells the request's
// callback (0, name) and has the spawner remove the effect.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CEffectHandle : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEffectHandle, engine::MonoBehaviour)
public:
    // Results told to a request's callback.
    static constexpr std::int32_t kResultFinished = 0;
    static constexpr std::int32_t kResultDropped = 1;
    using Callback = std::function<void(std::int32_t result, const std::string& name)>;

    CEffectHandle() = default;
    CEffectHandle(const CEffectHandle& other) : MonoBehaviour(other) {}

    // Starts the animation on the effect (its own frames when the prefix is
    // empty); an effect without one stays until it is removed otherwise.
    void Init(std::string framePrefix, bool keepVisible, std::int32_t fps, Callback callback, std::string name);
    // The animation completed: the effect is hidden unless it stays visible,
    // the callback hears (0, name) and the spawner removes the effect.
    void Complete();

    std::int32_t GetFps() const noexcept { return fps_; }
    bool GetKeepVisible() const noexcept { return keepVisible_; }
    const std::string& GetName() const noexcept { return name_; }

private:
    std::string framePrefix_;
    bool keepVisible_ = false;
    std::int32_t fps_ = 0;
    Callback callback_;
    std::string name_;
};
