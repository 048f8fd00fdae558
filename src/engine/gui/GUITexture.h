#pragma once
// A flat image over the screen (the camera fade's overlay): a texture, a
// tint and a pixel inset around the object's viewport position.

#include <memory>

#include "engine/objects/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture;

class GUITexture : public Behaviour {
    ENGINE_COMPONENT(GUITexture, Behaviour)
public:
    GUITexture() = default;

    const Color& color() const noexcept { return color_; }
    void set_color(const Color& value) noexcept { color_ = value; }
    Texture* texture() const;
    void set_texture(std::shared_ptr<Texture> value) { texture_ = std::move(value); }
    const Rect& pixelInset() const noexcept { return pixelInset_; }
    void set_pixelInset(const Rect& value) noexcept { pixelInset_ = value; }

private:
    Color color_{0.5f, 0.5f, 0.5f, 0.5f};
    std::shared_ptr<Texture> texture_;
    Rect pixelInset_;
};

}  // namespace engine
