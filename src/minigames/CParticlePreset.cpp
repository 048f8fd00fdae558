/*
 * Keeps the values of three particle looks and puts one of them on the effect when an event record
 * arrives. Awake binds the parts and fills the columns, and Apply turns the record's Text4 into an
 * index and copies that entry of each column to the parts. Awake has to run before Apply, because
 * until then the columns hold zeros.
 */
#include "minigames/CParticlePreset.h"

#include "engine/media/ParticleAnimator.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/ParticleRenderer.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/TEventContent.h"

ENGINE_REGISTER(CParticlePreset);

void CParticlePreset::Awake() {
    // BindParts also zeroes the columns, so it must come before the assignments below; called
    // after them it would wipe the presets.
    BindParts();
    Positions = {{{-0.5f, 621.081f, -59.579f}, {-0.5f, 621.081f, -59.579f}, {-283.93f, 621.081f, -59.579f}}};
    // The emitter is flattened into a line: y is 0.
    Scales = {{{180.7f, 0.0f, 10.0f}, {180.7f, 0.0f, 10.0f}, {180.7f, 0.0f, 10.0f}}};
    SizeGrow = {-0.2f, 1.0f, 1.2f};
    RandomForce = {{{0, 0, 0}, {0, 1, 0}, {2, 3, 0}}};
    Force = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}};
    Damping = {3.0f, 5.0f, 3.0f};
    LengthScale = {5.0f, 5.0f, 10.0f};
    MaxParticleSize = {1.0f, 5.0f, 1.0f};
    MinSize = {0.03f, 0.03f, 0.02f};
    // Preset 0's minimum energy lies above its maximum, as the effect was tuned.
    MinEnergy = {3.0f, 1.0f, 1.0f};
    MaxEnergy = {1.0f, 1.0f, 1.5f};
    MaxEmission = {400.0f, 500.0f, 1000.0f};
    WorldVelocity = {{{0.3f, -1.3f, 0}, {0.3f, -1.3f, 0}, {1.0f, -1.3f, 0}}};
    EmitterVelocityScale = {5.0f, 3.0f, 5.0f};
}

void CParticlePreset::Apply(const TEventContent& record) {
    if (record.Text3 == kRemoveVerb) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // The index is 0, 1 or 2, so it stays inside the columns. "storm" gives 2 and with it a
    // maximum emission of 1000; an unknown key gets the "drizzle" values.
    const auto i = static_cast<std::size_t>(PresetIndex(record.Text4));
    // A holder without its effect child keeps its particle parts as they are.
    if (engine::Transform* effect = EffectTransform.get()) {
        effect->set_localPosition(Positions[i]);
        effect->set_localScale(Scales[i]);
    }
    // Each part is checked on its own, so an effect that lacks one still gets the settings of the
    // others.
    if (engine::ParticleAnimator* animator = Animator.get()) {
        animator->set_sizeGrow(SizeGrow[i]);
        animator->set_rndForce(RandomForce[i]);
        animator->set_force(Force[i]);
        animator->set_damping(Damping[i]);
    }
    if (engine::ParticleRenderer* renderer = Renderer.get()) {
        renderer->set_lengthScale(LengthScale[i]);
        renderer->set_maxParticleSize(MaxParticleSize[i]);
    }
    if (engine::ParticleEmitter* emitter = Emitter.get()) {
        emitter->set_minSize(MinSize[i]);
        emitter->set_minEnergy(MinEnergy[i]);
        emitter->set_maxEnergy(MaxEnergy[i]);
        emitter->set_maxEmission(MaxEmission[i]);
        emitter->set_worldVelocity(WorldVelocity[i]);
        emitter->set_emitterVelocityScale(EmitterVelocityScale[i]);
    }
}
