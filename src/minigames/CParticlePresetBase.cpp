/*
 * Connects a particle effect's child object and its three particle parts to the component, and
 * translates a preset key into a column index. A derived class calls BindParts first and then
 * fills the columns.
 */
#include "minigames/CParticlePresetBase.h"

#include "engine/media/ParticleAnimator.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/ParticleRenderer.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

ENGINE_REGISTER(CParticlePresetBase);

std::int32_t CParticlePresetBase::PresetIndex(std::string_view key) noexcept {
    for (std::size_t i = 0; i < kPresetKeys.size(); ++i)
        if (key == kPresetKeys[i]) return static_cast<std::int32_t>(i);
    return 0;
}

void CParticlePresetBase::BindParts() {
    // Without the effect child the transform reference becomes empty and the part references keep
    // what they held.
    engine::Transform* effect = transform()->Find(kEffectName);
    EffectTransform = engine::Ref<engine::Transform>(effect);
    if (effect) {
        engine::GameObject* go = effect->gameObject();
        Animator = engine::Ref<engine::ParticleAnimator>(go->GetComponent<engine::ParticleAnimator>());
        Renderer = engine::Ref<engine::ParticleRenderer>(go->GetComponent<engine::ParticleRenderer>());
        Emitter = engine::Ref<engine::ParticleEmitter>(go->GetComponent<engine::ParticleEmitter>());
    }
    // The columns are cleared even when no effect was found, so values set before this call are
    // lost.
    Positions = {};
    Scales = {};
    SizeGrow = {};
    RandomForce = {};
    Force = {};
    Damping = {};
    LengthScale = {};
    MaxParticleSize = {};
    MinSize = {};
    MinEnergy = {};
    MaxEnergy = {};
    MaxEmission = {};
    WorldVelocity = {};
    EmitterVelocityScale = {};
}
