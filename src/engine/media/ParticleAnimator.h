/*
 * Stores six settings behind plain getters and setters. There is no per-frame step here and no
 * setting influences another, so they can be set in any order.
 */
#pragma once
// The older particle animator's settings, kept as set.

#include "engine/objects/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class ParticleAnimator : public Component {
    ENGINE_COMPONENT(ParticleAnimator, Component)
public:
    ParticleAnimator() = default;

    float sizeGrow() const noexcept { return sizeGrow_; }
    void set_sizeGrow(float value) noexcept { sizeGrow_ = value; }
    // The reference points into the component: it shows later set_rndForce calls and must not
    // outlive the component.
    const Vector3& rndForce() const noexcept { return rndForce_; }
    void set_rndForce(const Vector3& value) noexcept { rndForce_ = value; }
    const Vector3& force() const noexcept { return force_; }
    void set_force(const Vector3& value) noexcept { force_ = value; }
    float damping() const noexcept { return damping_; }
    void set_damping(float value) noexcept { damping_ = value; }
    bool autodestruct() const noexcept { return autodestruct_; }
    void set_autodestruct(bool value) noexcept { autodestruct_ = value; }
    bool doesAnimateColor() const noexcept { return doesAnimateColor_; }
    void set_doesAnimateColor(bool value) noexcept { doesAnimateColor_ = value; }

private:
    // Starting values for a default-constructed component; the setters overwrite them without
    // clamping.
    float sizeGrow_ = 0.0f;
    Vector3 rndForce_;
    Vector3 force_;
    float damping_ = 1.0f;
    bool autodestruct_ = false;
    bool doesAnimateColor_ = true;
};

}  // namespace engine
