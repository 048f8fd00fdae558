/*
 * Adds four scale and size settings to the base renderer, which supplies the materials, the
 * enabled flag and the sorting order. The values are stored as given, and no drawing takes place
 * in this class.
 */
#pragma once
// Draws the older particle system; its stretch and size settings are kept.

#include "engine/media/Renderer.h"

namespace engine {

class ParticleRenderer : public Renderer {
    ENGINE_COMPONENT(ParticleRenderer, Renderer)
public:
    ParticleRenderer() = default;

    float lengthScale() const noexcept { return lengthScale_; }
    void set_lengthScale(float value) noexcept { lengthScale_ = value; }
    float maxParticleSize() const noexcept { return maxParticleSize_; }
    void set_maxParticleSize(float value) noexcept { maxParticleSize_ = value; }
    float velocityScale() const noexcept { return velocityScale_; }
    void set_velocityScale(float value) noexcept { velocityScale_ = value; }
    float cameraVelocityScale() const noexcept { return cameraVelocityScale_; }
    void set_cameraVelocityScale(float value) noexcept { cameraVelocityScale_ = value; }

private:
    // Length scale and maximum size start non-zero, while both velocity scales start at zero until
    // a caller sets them.
    float lengthScale_ = 2.0f;
    float maxParticleSize_ = 0.25f;
    float velocityScale_ = 0.0f;
    float cameraVelocityScale_ = 0.0f;
};

}  // namespace engine
