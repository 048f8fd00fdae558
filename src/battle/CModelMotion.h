#pragma once
// The small motion of a battle model, switched by the unit view: state 1
// breathes the model's height, 2 and 3 bob its body up and down (slow and
// low, quick and high), 4 holds the body raised. Paused, nothing moves.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CModelMotion : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModelMotion, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kStateNone = 0;
    static constexpr std::int32_t kStateGrow = 1;
    static constexpr std::int32_t kStateRaised = 4;
    // The model's child whose sprite is the body that bobs.
    static constexpr std::string_view kTargetName = "Body";
    // The height the model breathes down to, and by how much a frame.
    static constexpr float kGrowLow = 0.99f;
    static constexpr float kGrowStep = 0.0006f;
    static constexpr float kRaisedHeight = 10.0f;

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
    engine::GameObject* GetTarget() const { return target_.get(); }
    int GetResetCount() const noexcept { return resets_; }

protected:
    void Start() override;
    void Update() override;

private:
    // Moves progress toward the current end by `step`, turning at 0 and `span`.
    void Swing(float span, float step);

    std::int32_t state_ = kStateNone;
    // How far the motion is from rest: the height lost for state 1, the
    // body's rise for states 2 and 3.
    float progress_ = 0.0f;
    bool rising_ = true;
    bool paused_ = false;
    engine::Ref<engine::GameObject> target_;
    engine::Vector3 targetStart_{};
    int resets_ = 0;
};
