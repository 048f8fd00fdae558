/*
 * Keeps emission settings next to a running particle count. The settings pass through plain
 * getters and setters, and the count does not depend on them: Emit raises it and ClearParticles
 * puts it back to zero. No clock drives this class, so time alone does not change the count.
 */
#pragma once
// The older particle emitter's settings, kept as set.

#include "engine/objects/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class ParticleEmitter : public Component {
    ENGINE_COMPONENT(ParticleEmitter, Component)
public:
    ParticleEmitter() = default;

    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool value) noexcept { enabled_ = value; }
    bool emit() const noexcept { return emit_; }
    void set_emit(bool value) noexcept { emit_ = value; }
    // Each minimum and maximum is stored on its own. Setting a minimum above its maximum neither
    // swaps nor adjusts the other, so code that reads a pair should not assume they are ordered.
    float minSize() const noexcept { return minSize_; }
    void set_minSize(float value) noexcept { minSize_ = value; }
    float maxSize() const noexcept { return maxSize_; }
    void set_maxSize(float value) noexcept { maxSize_ = value; }
    float minEnergy() const noexcept { return minEnergy_; }
    void set_minEnergy(float value) noexcept { minEnergy_ = value; }
    float maxEnergy() const noexcept { return maxEnergy_; }
    void set_maxEnergy(float value) noexcept { maxEnergy_ = value; }
    float minEmission() const noexcept { return minEmission_; }
    void set_minEmission(float value) noexcept { minEmission_ = value; }
    float maxEmission() const noexcept { return maxEmission_; }
    void set_maxEmission(float value) noexcept { maxEmission_ = value; }
    // The three velocity getters return references into the component, which must not outlive it.
    const Vector3& worldVelocity() const noexcept { return worldVelocity_; }
    void set_worldVelocity(const Vector3& value) noexcept { worldVelocity_ = value; }
    const Vector3& localVelocity() const noexcept { return localVelocity_; }
    void set_localVelocity(const Vector3& value) noexcept { localVelocity_ = value; }
    const Vector3& rndVelocity() const noexcept { return rndVelocity_; }
    void set_rndVelocity(const Vector3& value) noexcept { rndVelocity_ = value; }
    float emitterVelocityScale() const noexcept { return emitterVelocityScale_; }
    void set_emitterVelocityScale(float value) noexcept { emitterVelocityScale_ = value; }
    bool useWorldSpace() const noexcept { return useWorldSpace_; }
    void set_useWorldSpace(bool value) noexcept { useWorldSpace_ = value; }
    int particleCount() const noexcept { return particleCount_; }
    // Ignores zero and negative counts, so the total cannot fall here: from 5, Emit(3) gives 8 and
    // Emit(-2) then leaves 8. The enabled and emit flags are not consulted.
    void Emit(int count = 1) {
        if (count > 0) particleCount_ += count;
    }
    void ClearParticles() noexcept { particleCount_ = 0; }

private:
    bool enabled_ = true;
    bool emit_ = true;
    // Minimum and maximum start equal in all three pairs, so the default ranges have no spread.
    float minSize_ = 0.1f;
    float maxSize_ = 0.1f;
    float minEnergy_ = 3.0f;
    float maxEnergy_ = 3.0f;
    float minEmission_ = 50.0f;
    float maxEmission_ = 50.0f;
    Vector3 worldVelocity_;
    Vector3 localVelocity_;
    Vector3 rndVelocity_;
    float emitterVelocityScale_ = 0.05f;
    bool useWorldSpace_ = true;
    int particleCount_ = 0;
};

}  // namespace engine
