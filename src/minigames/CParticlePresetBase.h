#pragma once
// The particle effect on the window host's weather holder: its effect child
// and particle parts, and fourteen columns of three values each, one entry
// per preset, that an event's key chooses between.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {
class ParticleAnimator;
class ParticleEmitter;
class ParticleRenderer;
class Transform;
}  // namespace engine

class CParticlePresetBase : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CParticlePresetBase, engine::MonoBehaviour)
public:
    static constexpr std::size_t kPresetCount = 3;
    // The window host's child that holds the effect, and the effect under it.
    static constexpr std::string_view kHolderName = "WeatherHolder";
    static constexpr std::string_view kEffectName = "Effect";
    static constexpr std::array<std::string_view, kPresetCount> kPresetKeys = {"drizzle", "breeze", "storm"};

    template <class T>
    using TColumn = std::array<T, kPresetCount>;

    // 0, 1 or 2 for the three keys; 0 for anything else.
    static std::int32_t PresetIndex(std::string_view key) noexcept;
    void BindParts();

    TColumn<engine::Vector3> Positions{};
    TColumn<engine::Vector3> Scales{};
    TColumn<float> SizeGrow{};
    TColumn<engine::Vector3> RandomForce{};
    TColumn<engine::Vector3> Force{};
    TColumn<float> Damping{};
    TColumn<float> LengthScale{};
    TColumn<float> MaxParticleSize{};
    TColumn<float> MinSize{};
    TColumn<float> MinEnergy{};
    TColumn<float> MaxEnergy{};
    TColumn<float> MaxEmission{};
    TColumn<engine::Vector3> WorldVelocity{};
    TColumn<float> EmitterVelocityScale{};
    engine::Ref<engine::Transform> EffectTransform;
    engine::Ref<engine::ParticleAnimator> Animator;
    engine::Ref<engine::ParticleRenderer> Renderer;
    engine::Ref<engine::ParticleEmitter> Emitter;
};
