#pragma once
// Keeps a shown picture gently moving: a slow vertical squash of its own
// object (mode 1) or an up-and-down bob of the first sprite below it (modes
// 2 and 3, slow and fast; 4 holds it raised). Local transforms only.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CSpriteBobAnimator : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSpriteBobAnimator, engine::MonoBehaviour)
public:
    static constexpr float kSquashStep = 0.0006f;
    static constexpr float kSquashY = 0.99f;
    static constexpr float kSlowRise = 10.0f;
    static constexpr float kSlowStep = 0.1f;
    static constexpr float kFastRise = 15.0f;
    static constexpr float kFastStep = 1.0f;

    void SetMode(std::int32_t mode);
    void Reset();
    std::int32_t GetMode() const noexcept { return mode_; }
    bool IsPaused() const noexcept { return paused_; }
    void SetPaused(bool paused) noexcept { paused_ = paused; }
    engine::GameObject* GetTarget() const { return target_.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void Bob(float rise, float step);

    std::int32_t mode_ = 0;
    engine::Ref<engine::GameObject> target_;
    engine::Vector3 base_{};
    bool phase_ = false;
    bool paused_ = false;
};

