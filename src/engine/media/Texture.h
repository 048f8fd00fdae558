/*
 * Holds the sampling settings common to textures and leaves the dimensions to subclasses. The
 * settings are plain stored values, and a subclass reads them through the getters when it needs
 * them.
 */
#pragma once
// Base of the images materials and GUI elements show.

#include <string>

#include "engine/objects/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// Abstract: a subclass must supply width and height.
class Texture : public Object {
public:
    static constexpr const char* kTypeName = "Texture";

    Texture() = default;
    explicit Texture(std::string name) : Object(std::move(name)) {}

    virtual int width() const noexcept = 0;
    virtual int height() const noexcept = 0;

    // Texture2D reads this on each pixel lookup, so a change affects the next read or write
    // without touching stored pixels.
    TextureWrapMode wrapMode() const noexcept { return wrapMode_; }
    void set_wrapMode(TextureWrapMode value) noexcept { wrapMode_ = value; }
    FilterMode filterMode() const noexcept { return filterMode_; }
    void set_filterMode(FilterMode value) noexcept { filterMode_ = value; }
    int anisoLevel() const noexcept { return anisoLevel_; }
    void set_anisoLevel(int value) noexcept { anisoLevel_ = value; }

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    // Private to the base, so subclasses go through the accessors.
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    FilterMode filterMode_ = FilterMode::Bilinear;
    int anisoLevel_ = 1;
};

}  // namespace engine
