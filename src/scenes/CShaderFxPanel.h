#pragma once
// The shader effects of a battle model (defeat looks and their reset). So
// far it keeps which effect was asked for; the effects themselves come with
// their owner.
// joins: CShaderFxPanel

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CShaderFxPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CShaderFxPanel, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kDefeatEffectCount = 6;
    // The fixed defeat effect of every kind but 4.
    static constexpr std::int32_t kFixedDefeatEffect = 0;

    CShaderFxPanel() = default;
    CShaderFxPanel(const CShaderFxPanel& other) : MonoBehaviour(other) {}

    void SetEffectScale(float scale) noexcept { scale_ = scale; }
    float GetEffectScale() const noexcept { return scale_; }
    void PlayDefeatEffect() noexcept { playing_ = kFixedDefeatEffect; }
    // One of the kDefeatEffectCount effects at random.
    void PlayRandomDefeatEffect();
    void ResetEffects() noexcept { playing_ = -1; }
    // The defeat effect playing, -1 for none.
    std::int32_t GetPlayingEffect() const noexcept { return playing_; }

private:
    float scale_ = 1.0f;
    std::int32_t playing_ = -1;
};
