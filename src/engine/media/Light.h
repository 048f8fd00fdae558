/*
 * Holds plain values behind inline getters and setters. Each setter stores what it is given,
 * without clamping, counting the change or calling another system, so the order of calls does not
 * matter.
 */
#pragma once
// A light's settings; nothing is lit, the values are kept.

#include "engine/objects/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// The numbers are written out, so reordering the names does not change their values.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
    ENGINE_COMPONENT(Light, Behaviour)
public:
    Light() = default;

    LightType type() const noexcept { return type_; }
    void set_type(LightType value) noexcept { type_ = value; }
    const Color& color() const noexcept { return color_; }
    void set_color(const Color& value) noexcept { color_ = value; }
    float intensity() const noexcept { return intensity_; }
    void set_intensity(float value) noexcept { intensity_ = value; }
    float range() const noexcept { return range_; }
    void set_range(float value) noexcept { range_ = value; }
    float spotAngle() const noexcept { return spotAngle_; }
    void set_spotAngle(float value) noexcept { spotAngle_ = value; }
    int cullingMask() const noexcept { return cullingMask_; }
    void set_cullingMask(int value) noexcept { cullingMask_ = value; }

private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    // -1 has every bit set, so the default mask leaves nothing out.
    int cullingMask_ = -1;
};

}  // namespace engine
