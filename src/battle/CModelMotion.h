#pragma once
// The small motion of a battle model (grow, bobbing, raised), switched by the
// unit view. The view drives its state, pause and reset; the per-frame
// motion of each state comes with the item widgets' motion service.
// joins: CModelMotion (per-frame motion)

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CModelMotion : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModelMotion, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kStateNone = 0;

    CModelMotion() = default;
    CModelMotion(const CModelMotion& other) : MonoBehaviour(other) {}

    // A different state resets the motion first unless it was at rest.
    void SetState(std::int32_t state);
    // Back to rest: state and progress 0, scale one, target at its start.
    void Reset();
    std::int32_t GetState() const noexcept { return state_; }
    bool IsPaused() const noexcept { return paused_; }
    void SetPaused(bool on) noexcept { paused_ = on; }
    void SetTarget(engine::GameObject* target);
    int GetResetCount() const noexcept { return resets_; }

protected:
    void Start() override;

private:
    std::int32_t state_ = kStateNone;
    float progress_ = 0.0f;
    bool paused_ = false;
    engine::Ref<engine::GameObject> target_;
    engine::Vector3 targetStart_{};
    int resets_ = 0;
};
