#pragma once
// The racing game's hit state on the car and on every obstacle: armed, a
// touch of another box marks it hit (with the crash sound); a hit object
// stays armed for its timer's seconds, so that its crash can be shown, and
// then disarms.

#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CMiniGameBall : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMiniGameBall, engine::MonoBehaviour)
  public:
    static constexpr std::string_view kCrashSound = "race_crash";

    // Not hit, armed.
    void Reset() noexcept {
        hit_ = 0;
        armed_ = 1;
    }
    float GetTimer() const noexcept { return timer_; }
    void SetTimer(float seconds) noexcept { timer_ = seconds; }
    bool IsHit() const noexcept { return hit_ != 0; }
    void SetHit(bool hit) noexcept { hit_ = hit ? 1 : 0; }
    // The armed flag.
    bool GetState() const noexcept { return armed_ != 0; }
    void SetState(bool armed) noexcept { armed_ = armed ? 1 : 0; }

    void OnCollisionEnter(const engine::Collision& collision) override;

  protected:
    void Start() override { Reset(); }
    void Update() override;

  private:
    std::uint8_t hit_ = 0;
    std::uint8_t armed_ = 1;
    float timer_ = 0.0f;
};
